#pragma once

#include "core/event_listener.h"
#include "core/event_manager.h"
#include "core/itm_kernel_listener.h"
#include "filter/filter_item.h"
#include "filter/filter_item_field_array.h"
#include "filter/filter_item_field_date.h"
#include "filter/filter_item_field_integer.h"
#include "filter/filter_item_field_string.h"
#include "filter/filter_manager.h"
#include "filter/filter_struct.h"
#include "filter/filter_value_provider.h"
#include "support/test_kernel.h"
#include "fake_model.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace listora::test {

// One log of what a filter operation makes the kernel do: "Begin"/"End" for each outermost update
// batch, and on the bus "[" … "]" around each delivered batch with one "<EventName> <id>" line per event.
class FilterEventLog final : public ITMKernelListener {
public:
    explicit FilterEventLog(ITMKernel& kernel) : m_kernel(kernel) {
        m_listener.SetOnBeginEvents([this] { lines.push_back("["); });
        m_listener.SetOnEvent([this](const TTMEvent& event) {
            lines.push_back(std::string(EventKindName(event.GetKind())) + " " + event.GetItemId());
        });
        m_listener.SetOnEndEvents([this] { lines.push_back("]"); });
        m_listener.SetEventManager(kernel.GetEventManager());
        kernel.AddListener(this);
    }
    ~FilterEventLog() override { m_kernel.RemoveListener(this); }

    FilterEventLog(const FilterEventLog&) = delete;
    FilterEventLog& operator=(const FilterEventLog&) = delete;

    std::vector<std::string> lines;

    // The log so far, emptied.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    void OnBeforeSave(Stream*) override {}
    void OnAfterSave(Stream*) override {}
    void OnAfterLoad(Stream*, bool) override {}
    void OnBeginUpdate() override { lines.push_back("Begin"); }
    void OnEndUpdate() override { lines.push_back("End"); }

private:
    ITMKernel& m_kernel;
    TTMEventListener m_listener;
};

// A kernel with a filter manager (wired to the kernel's value provider), the standard filter structure,
// stand-in assignments, and the fixed category condition in the work filter, as the kernel builds them.
class FilterModel {
public:
    FilterModel() {
        kernel.SetFilterManager(&manager);
        kernel.SetFilterStruct(&structure);
        kernel.SetAssignmentManager(&assignments);
        structure.AddStandardEntries();
        manager.SetValueProvider(ProvideKernelFilterValue);
        manager.AddFixedField(structure, "FCategory");
    }

    TestKernel kernel;
    TTMFilterManager manager{kernel, kernel.context};
    TTMFilterStruct structure{kernel};
    FakeAssignments assignments{kernel};

    TTMFilterItem& Work() { return *manager.GetWorkItem(); }

    template <class Field> Field& Add(TTMFilterItem& filter, const std::string& key) {
        auto* field = dynamic_cast<Field*>(filter.AddField(Field::kClassName, key));
        if (field == nullptr) {
            throw std::logic_error("could not add " + Field::kClassName);
        }
        return *field;
    }
    template <class Field> Field& Add(const std::string& key) { return Add<Field>(Work(), key); }

    // Whether the work filter lets the task through.
    bool Passes(const ITMTask& task) { return Passes(Work(), task); }
    static bool Passes(const TTMFilterItem& filter, const ITMTask& task) {
        bool pass = true;
        filter.TestTask(&task, pass);
        return pass;
    }
    // One condition on its own, whatever the rest of its filter holds.
    static bool Passes(const TTMFilterItemField& field, const ITMTask& task) {
        bool pass = true;
        field.TestTask(&task, pass);
        return pass;
    }
};

} // namespace listora::test
