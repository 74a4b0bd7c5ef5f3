#pragma once

#include <functional>
#include <string>
#include <vector>

namespace listora {

class ITMAssignmentManager;
class ITMCategory;
class ITMCategoryManager;
class ITMFilterManager;
class ITMFilterStruct;
class ITMKernelListener;
class ITMResourceManager;
class ITMTask;
class ITMTaskManager;
class TTMEventManager;

class XmlDocument;

// Asks the user for the database password; sets rejected when the typed text does not match
// (or the user cancelled).
using PasswordCheckCallback = std::function<void(const std::string& password, bool& rejected)>;

// The one kernel: owns every manager and the event bus, loads and saves the database and batches
// updates.
class ITMKernel {
public:
    ITMKernel() = default;
    virtual ~ITMKernel() = default;

    ITMKernel(const ITMKernel&) = delete;
    ITMKernel& operator=(const ITMKernel&) = delete;

    virtual TTMEventManager* GetEventManager() const = 0;
    virtual ITMFilterManager* GetFilterManager() const = 0;
    virtual ITMFilterStruct* GetFilterStruct() const = 0;
    virtual ITMTaskManager* GetTaskManager() const = 0;
    virtual ITMCategoryManager* GetCategoryManager() const = 0;
    virtual ITMResourceManager* GetResourceManager() const = 0;
    virtual ITMAssignmentManager* GetAssignmentManager() const = 0;
    virtual bool GetPasswordRejected() const = 0;
    virtual void SetPasswordCheck(listora::PasswordCheckCallback check) = 0;
    virtual void AddListener(ITMKernelListener* listener) = 0;
    virtual void RemoveListener(ITMKernelListener* listener) = 0;
    // The tasks replace the clipboard's contents in the private format; a text that is not empty goes
    // beside them as plain text (the tasks as the grid shows them, for mails and spreadsheets).
    virtual void CopyTasksToClipboard(const std::vector<ITMTask*>& tasks, const std::string& text = {}) = 0;
    // Fills tasks with the pasted tasks, in order.
    virtual void PasteTasksFromClipboard(ITMCategory* category, std::vector<ITMTask*>& tasks) = 0;
    virtual bool CanPasteTasks() const = 0;
    virtual bool IsOpen() const = 0;
    virtual bool IsBusy() const = 0;
    virtual bool IsIdle() const = 0;
    // Nestable; listeners and the bus hear only the outermost pair.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual bool Load(bool saveIfOld) = 0;
    virtual void Save() = 0;
    virtual void ExportXML(listora::XmlDocument* document) = 0;
};

} // namespace listora
