// What the data tier spends on the interview's events: NEXT and BACK
// between two pages (each announces the new page, with its path, what
// changed and the statuses of the page left) and the instance list of the
// W-2 page, against one accepted entry on a page (stored and the return
// recalculated) as the anchor. Run by hand on a release build:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMAVLET_BENCH=ON -DMAVLET_TESTS=OFF
//   cmake --build build/bench --target interview_bench && build/bench/bench/interview_bench

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/topics/TopicHandleIter.h"
#include "datatier/topics/UserEvents.h"
#include "platform/win32/kernel/Settings.h"

namespace {

namespace fs = std::filesystem;
using Primitives::MVImmutableFormIdentifier;

// The platform's settings in a folder of their own, with the tree's
// installation as the program's folder.
void useTheTreesInstallation() {
    const fs::path root = fs::temp_directory_path() / "interview-bench";
    fs::create_directories(root / "config" / "mavlet");
    fs::create_directories(root / "drive_c");
    std::ofstream(root / "config" / "mavlet" / "platform.ini")
        << "[Drives]\nC=" << (root / "drive_c").string() << "\n"
        << "C:\\Program Files\\Mavlet=" << MAVLET_SOURCE_DIR << "/install\n"
        << "[Program]\nModulePath=C:\\Program Files\\Mavlet\\Mavlet.exe\n";
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    win32::settings::reload();
}

// A return in the middle of its interview: a name, two W-2s, a dependent,
// on the page of interest income.
struct World {
    World() {
        useTheTreesInstallation();
        store = DataMgmt::TaxDataStoreHandle(DataMgmt::TaxDataStorePtr(
            new DataMgmt::TaxDataStore(DataMgmt::TaxDataMgr::getInstance().getCatalog())));
        federal = store.createTaxReturn(DataMgmt::kFederalReturn);
        const MVImmutableFormIdentifier taxpayer(92, false), w2(52, false), form1040(1, false);
        federal.setFieldValue(taxpayer, 1, 1, "Pat", false);
        federal.setFieldValue(taxpayer, 30, 1, "1", false);
        federal.setFieldValue(w2, 10, 1, "60450", false);
        federal.setFieldValue(w2, 62, 1, "Acme Tools", false);
        federal.setFieldValue(w2, 10, 2, "1200", false);
        federal.setFieldValue(form1040, 4011, 1, "Ann", false);
        store.populationComplete();
        wages = federal.getTaxForm(w2, 1).getFormField(10);
        manager().startInterview(store);
        manager().showTopicById(store, 123);
    }
    static DataMgmt::TaxDataMgrHandle& manager() { return DataMgmt::TaxDataMgrHandle::getInstance(); }

    DataMgmt::TaxDataStoreHandle store;
    DataMgmt::TaxReturnHandle federal;
    DataMgmt::FormFieldHandle wages;
};

World& world() {
    static World instance;
    return instance;
}

// The anchor: an accepted entry, stored and the return recalculated.
void BM_AcceptedEntry(benchmark::State& state) {
    World& w = world();
    bool odd = false;
    for (auto _ : state) {
        World::manager().editFormField(w.wages, (odd = !odd) ? "60450" : "60451");
    }
}
BENCHMARK(BM_AcceptedEntry);

// NEXT to the next page and BACK again: two pages announced.
void BM_NextAndBack(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        World::manager().changeInterviewState(w.store, TopicMgmt::kUserEvent_NEXT);
        World::manager().changeInterviewState(w.store, TopicMgmt::kUserEvent_BACK);
    }
}
BENCHMARK(BM_NextAndBack);

// What the W-2 list page asks when it is bound: its instances and whether
// its buttons are available.
void BM_InstanceListOfAPage(benchmark::State& state) {
    World& w = world();
    World::manager().showTopicById(w.store, 121);
    for (auto _ : state) {
        TopicMgmt::TopicHandleIter instances =
            World::manager().getTopicInstances(w.store, Primitives::MVImmutableTopicIdentifier());
        benchmark::DoNotOptimize(instances.size());
        for (const Primitives::MVImmutableIdentifier* event :
             {&TopicMgmt::kUserEvent_NEXT, &TopicMgmt::kUserEvent_BACK, &TopicMgmt::kUserEvent_ADD,
              &TopicMgmt::kUserEvent_EDIT, &TopicMgmt::kUserEvent_DELETE})
            benchmark::DoNotOptimize(World::manager().isPageButtonEnabled(w.store, *event));
    }
    World::manager().showTopicById(w.store, 123);
}
BENCHMARK(BM_InstanceListOfAPage);

} // namespace
