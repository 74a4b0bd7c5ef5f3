#pragma once

#include <memory>

namespace listora {

class CoreModule;
class DatabaseFileModule;
class DataExchangeCommands;
class GridOutputCommands;
class TaskModule;
class TFrmMain;

// Exchange: printing and exporting the grid shown (Print, Print Preview, Export View to Excel, HTML, Text
// and XML) and the data exchange of the database (CSV import and export, TQXML export).
class ExchangeModule {
public:
    ExchangeModule(CoreModule& core, DatabaseFileModule& files);
    ~ExchangeModule();
    ExchangeModule(const ExchangeModule&) = delete;
    ExchangeModule& operator=(const ExchangeModule&) = delete;

    GridOutputCommands& GridOutput() const { return *m_gridOutput; }

    // Binds the commands; the grid's output comes from the window's task grid (when it has one).
    void AttachWindow(TFrmMain& window, TaskModule& tasks);
    // The grid's snapshot comes from the window's views.
    void DetachWindow();

private:
    CoreModule& m_core;
    std::unique_ptr<GridOutputCommands> m_gridOutput;
    std::unique_ptr<DataExchangeCommands> m_dataExchange;
};

} // namespace listora
