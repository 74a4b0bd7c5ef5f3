#pragma once

#include "core/model_context.h"

#include <string>
#include <vector>

namespace listora {

class ITMTask;
class ITMTaskManager;

class Stream;

// Writes tasks as a CSV file: a header record, then one record per task, every field quoted and
// every record ended by a carriage return. Dates read "yyyy-mm-dd hh:mm:ss"; durations are days
// with the user's decimal separator.
class TCSVExport {
public:
    // Neither the manager nor the stream is owned; the context gives the decimal separator.
    TCSVExport(ITMTaskManager* taskManager, listora::Stream* stream, const listora::ModelContext& context);

    // Every task of the manager, in the manager's order. False without a manager or stream; errors
    // of the stream pass through.
    bool Execute();
    // The given tasks in list order.
    bool Execute(const std::vector<ITMTask*>& tasks);

private:
    bool Write(const std::vector<ITMTask*>* tasks);
    void WriteRecord();
    void WriteHeader();
    void WriteTask(const ITMTask& task);

    ITMTaskManager* m_taskManager;
    listora::Stream* m_stream;
    const listora::ModelContext& m_context;
    std::string m_record;
};

// Writes the tasks to a new file at path (replacing any old one whole, never leaving half a file),
// with the task manager of the first task. False for an empty list or path and for any error.
bool ExportTasksToFile(const std::vector<ITMTask*>& tasks, const std::string& path, const ModelContext& context);

} // namespace listora
