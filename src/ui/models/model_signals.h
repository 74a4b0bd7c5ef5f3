#pragma once

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace listora {

class ITMAssignment;
class ITMCategory;
class ITMKernel;
class ITMResource;
class ITMTask;
class Stream;
class TTMEvent;

// The one way the user interface hears the model: made once per kernel (the core module owns it), it
// listens to the kernel, to its task, category, resource and assignment managers and to its event bus,
// and tells each notice as a Qt signal with the notice's arguments. Delivery is synchronous: every
// connected slot runs inside the model's call, in the order the slots were connected, so a module that
// needs one controller to hear a notice before another connects them in that order. Connect with the
// receiving object as the context, so that a receiver destroyed first is disconnected by Qt.
//
// It registers itself when made and leaves when destroyed; the kernel and its managers outlive it.
// Managers are those the kernel answers with at construction.
class ModelSignals final : public QObject {
    Q_OBJECT

public:
    explicit ModelSignals(ITMKernel& kernel, QObject* parent = nullptr);
    ~ModelSignals() override;

    ITMKernel& Kernel() const { return m_kernel; }

signals:
    // The kernel: around saves, after loads (stream: the database file, or none), and at the outermost
    // BeginUpdate / EndUpdate.
    void beforeSave(listora::Stream* stream);
    void afterSave(listora::Stream* stream);
    void afterLoad(listora::Stream* stream, bool sameVersion);
    void updateBegan();
    void updateEnded();

    // The task manager, as each change happens. After taskDeleted the task is freed.
    void taskAdded(listora::ITMTask* task, std::int32_t index);
    void taskDeleting(listora::ITMTask* task, std::int32_t index);
    void taskDeleted(std::int32_t index);
    void taskChanged(listora::ITMTask* task, std::int32_t index);
    void taskMoved(std::int32_t fromIndex, std::int32_t toIndex);
    void tasksCleared();

    // The category manager; indexes are positions among the category's siblings.
    void categoryAdded(listora::ITMCategory* category, std::int32_t index);
    void categoryDeleting(listora::ITMCategory* category, std::int32_t index);
    void categoryDeleted(std::int32_t index);
    void categoryChanged(listora::ITMCategory* category, std::int32_t index);
    void categoryMoved(listora::ITMCategory* parent, std::int32_t fromIndex, std::int32_t toIndex);
    void categoryChildrenSorted(listora::ITMCategory* parent);
    void categoriesMoved(const std::vector<std::string>& categoryIds);
    void categoryOutdented(listora::ITMCategory* category);

    // The resource manager.
    void resourceAdded(listora::ITMResource* resource, std::int32_t index);
    void resourceDeleting(listora::ITMResource* resource, std::int32_t index);
    void resourceDeleted(std::int32_t index);
    void resourceChanged(listora::ITMResource* resource, std::int32_t index);

    // The assignment manager.
    void assignmentAdded(listora::ITMAssignment* assignment, std::int32_t index);
    void assignmentDeleting(listora::ITMAssignment* assignment, std::int32_t index);
    void assignmentDeleted(std::int32_t index);
    void assignmentChanged(listora::ITMAssignment* assignment, std::int32_t index);

    // The event bus, batch by batch: eventsBegan, each event in posting order, eventsEnded.
    void eventsBegan();
    void eventDelivered(const listora::TTMEvent& event);
    void eventsEnded();
    // Once at the end of a bus batch that held a FilterChanged event, after eventsEnded.
    void filterChanged();

private:
    class Listeners;

    ITMKernel& m_kernel;
    std::unique_ptr<Listeners> m_listeners;
};

} // namespace listora

// The model's objects travel as pointers the meta-type system need not know.
Q_DECLARE_OPAQUE_POINTER(listora::Stream*)
Q_DECLARE_OPAQUE_POINTER(listora::ITMTask*)
Q_DECLARE_OPAQUE_POINTER(listora::ITMCategory*)
Q_DECLARE_OPAQUE_POINTER(listora::ITMResource*)
Q_DECLARE_OPAQUE_POINTER(listora::ITMAssignment*)
