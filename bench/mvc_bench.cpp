// Costs of the toolkit's two hot paths: notifying the observers of a message
// id, and routing mouse events to a component's listener.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/mvc/MvcObserver.h"
#include "toolkit/graphics/ColorFactory.h"
#include "toolkit/mvc/MvcComponent.h"
#include "toolkit/mvc/MvcDispatcher.h"
#include "toolkit/mvc/MvcEvents.h"
#include "toolkit/mvc/MvcListeners.h"
#include "toolkit/mvc/MvcModel.h"

namespace {

// Components need a colour factory; this one keeps nothing.
class NoColor : public GraphicsMgmt::ColorImp {
public:
    bool equals(const GraphicsMgmt::ColorImp&) const override { return true; }
};

class NoColorFactory : public GraphicsMgmt::ColorFactory {
public:
    GraphicsMgmt::ColorImpPtr createColor(int, int, int) override {
        return GraphicsMgmt::ColorImpPtr(new NoColor());
    }
};

NoColorFactory colorFactory;

class CountingObserver : public MvcMgmt::MvcObserver {
public:
    void update(MvcMgmt::MvcSubject*, const MvcMgmt::MvcMessagePtr&) override { ++count; }
    long count = 0;
};

void NotifyThousandObservers(benchmark::State& state) {
    const MvcMgmt::MvcMessagePtr message(new MvcMgmt::MvcMessage(1169));
    MvcMgmt::MvcModel model;
    model.setNotifyDictionary(MvcMgmt::MvcNotifyDictionaryPtr(new MvcMgmt::MvcNotifyDictionary()));
    std::vector<CountingObserver> observers(1000);
    for (CountingObserver& observer : observers)
        model.addObserver(&observer, message);
    for (auto _ : state)
        model.notify(message);
    benchmark::DoNotOptimize(observers.front().count);
}
BENCHMARK(NotifyThousandObservers);

class Source : public MvcMgmt::MvcComponent {
public:
    void paint(GraphicsMgmt::Graphics&) override {}
    void setBounds(int x, int y, int width, int height) override {}
};

class PressCounter : public MvcMgmt::MvcMouseListener {
public:
    void mousePressed(MvcMgmt::MvcMouseEvent& event) override { sum += event.getPoint().x; }
    long sum = 0;
};

void DispatchHundredThousandMouseEvents(benchmark::State& state) {
    Source source;
    PressCounter listener;
    source.setMouseListener(&listener);
    MvcMgmt::MvcDispatcher* dispatcher = MvcMgmt::MvcDispatcher::getInstance();
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) {
            MvcMgmt::MvcMouseEvent event(&source, nullptr, 501, 0, 16, i, 7);
            dispatcher->dispatchEvent(event);
        }
    }
    benchmark::DoNotOptimize(listener.sum);
}
BENCHMARK(DispatchHundredThousandMouseEvents)->Unit(benchmark::kMicrosecond);

} // namespace
