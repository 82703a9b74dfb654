// The error check and Forms Central: the audit of a small return with three
// planted errors (it finds four messages: the three errors and the tip on
// the refund of the telephone excise tax, which the return does not claim),
// the audit of a return with 200 W-2s, and opening Forms Central on that
// return in the running program, window and list included. The program
// starts as after its first start, without the update offer that waits for
// an answer. Each figure is read against the anchor of the same run
// (sorting 100,000 integers), so runs on different machines compare; the
// ratios follow the table. Run on a release build:
//   scripts/build-release --target errorcheck_bench && build/release/bench/errorcheck_bench
//
// The installed W-2 allows 30 copies; the benchmark's own copy of the
// installation allows 200, so that the same code runs on more copies.

#include <benchmark/benchmark.h>

#include "ProgramSession.h"
#include "SortAnchor.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "datatier/audit/AuditReport.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "mainwindow/MavletPresentationModel.h"
#include "platform/testdriver/WindowSession.h"
#include "shell/FormsCentralFrame.h"
#include "uibridge/UIRetailSessionMgrBridgeImp.h"

namespace {

using Primitives::MVImmutableFormIdentifier;
using Primitives::MVImmutableIdentifier;

const MVImmutableFormIdentifier kInfo(92, false);
const MVImmutableFormIdentifier kW2(52, false);
constexpr int ManyW2s = 200;

struct Entry {
    MVImmutableFormIdentifier form;
    int field;
    const char* value;
};

void fill(DataMgmt::TaxReturnHandle taxReturn, const std::vector<Entry>& entries, int copy = 1) {
    for (const Entry& entry : entries)
        taxReturn.setFieldValue(entry.form, MVImmutableIdentifier(entry.field), copy, entry.value, false);
}

// The taxpayer's information of a complete return.
const std::vector<Entry> Taxpayer = {
    {kInfo, 1, "Ann"},          {kInfo, 3, "Lee"}, {kInfo, 7, "123-45-6789"},
    {kInfo, 9, "04/15/1970"},   {kInfo, 30, "1"},  {kInfo, 20, "1 Main St"},
    {kInfo, 22, "Springfield"}, {kInfo, 23, "IL"}, {kInfo, 24, "62701"},
};

// The program's installation, its W-2 allowing 200 copies, in the
// session's program folder.
void installWithManyW2s() {
    bench::installSampleStartedBefore();
    const std::filesystem::path catalog = bench::programFolder() / "forms" / "catalog.txt";
    std::stringstream text;
    text << std::ifstream(catalog).rdbuf();
    std::string content = text.str();
    const std::string w2 = "form|52|1|30|";
    content.replace(content.find(w2), w2.size(), "form|52|1|" + std::to_string(ManyW2s) + "|");
    std::ofstream(catalog, std::ios::trunc) << content;
}

// The running program, its open return holding 200 W-2s, and a separate
// small return with three errors.
struct World {
    World() : program({}, installWithManyW2s) {
        DataMgmt::TaxDataStoreHandle store = program.store();
        DataMgmt::TaxReturnHandle federal = store.getTaxReturn(DataMgmt::kFederalReturn);
        fill(federal, Taxpayer);
        for (int copy = 1; copy <= ManyW2s; ++copy)
            fill(federal,
                 {{kW2, 10, "1000"}, {kW2, 11, "100"}, {kW2, 61, "36-1234567"}, {kW2, 62, "Employer"}}, copy);
        store.recalc(true, false);

        sample = DataMgmt::TaxDataStoreHandle(DataMgmt::TaxDataStorePtr(
            new DataMgmt::TaxDataStore(DataMgmt::TaxDataMgr::getInstance().getCatalog())));
        DataMgmt::TaxReturnHandle sampleReturn = sample.createTaxReturn(DataMgmt::kFederalReturn);
        fill(sampleReturn, Taxpayer);
        // No last name, an impossible number, more withheld than earned.
        fill(sampleReturn, {{kInfo, 3, ""},
                            {kInfo, 7, "666-12-3456"},
                            {kW2, 10, "60450"},
                            {kW2, 11, "70000"},
                            {kW2, 61, "36-1234567"},
                            {kW2, 62, "Acme"}});
    }

    UIMgmt::MavletPresentationModel* model() { return program.model(); }

    bench::ProgramSession program;
    DataMgmt::TaxDataStoreHandle sample;
};

World& world() {
    return bench::world<World>();
}

int countMessages(AuditMgmt::AuditReportIter reports) {
    int count = 0;
    for (; !reports.atEOL(); reports.next())
        count += reports.getAuditReport()->getNumAuditMsgs();
    return count;
}

BENCHMARK(Anchor_Sort100kIntegers)->Unit(benchmark::kMillisecond);

void AuditSampleReturn(benchmark::State& state) {
    World& w = world();
    int messages = 0;
    for (auto _ : state) {
        messages = countMessages(w.sample.auditAllReturns(false));
        benchmark::DoNotOptimize(messages);
    }
    state.SetLabel(std::to_string(messages) + " messages");
}
BENCHMARK(AuditSampleReturn)->Unit(benchmark::kMillisecond);

void AuditReturnWith200W2s(benchmark::State& state) {
    World& w = world();
    DataMgmt::TaxDataStoreHandle store = w.model()->getTaxDataStore();
    int messages = 0;
    for (auto _ : state) {
        messages = countMessages(store.auditAllReturns(false));
        benchmark::DoNotOptimize(messages);
    }
    state.SetLabel(std::to_string(store.getTaxReturn(DataMgmt::kFederalReturn).getFormCount(kW2)) +
                   " W-2s, " + std::to_string(messages) + " messages");
}
BENCHMARK(AuditReturnWith200W2s)->Unit(benchmark::kMillisecond);

// From the menu's Open Forms to the window shown with its list; closing it
// is not timed.
void OpenFormsCentralOnReturnWith200W2s(benchmark::State& state) {
    World& w = world();
    UIBridgeMgmt::UIRetailSessionMgrBridgeImp& registry = w.program.application().getWindowRegistry();
    for (auto _ : state) {
        w.model()->openFormsCentral();
        testdriver::runUntilIdle();
        state.PauseTiming();
        if (!registry.isFormsCentralOpen()) {
            state.SkipWithError("Forms Central did not open");
            break;
        }
        registry.findWindow(UIBridgeMgmt::FormsCentralWindowId)->PostMessage(WM_CLOSE);
        testdriver::runUntilIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenFormsCentralOnReturnWith200W2s)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks<World>(argc, argv, {{"", "Anchor_Sort100kIntegers"}});
}
