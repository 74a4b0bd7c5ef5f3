#pragma once

namespace listora {

// Restores and minimizes the application when it lives hidden in the notification area.
class ApplicationPresence {
public:
    virtual ~ApplicationPresence() = default;

    virtual void RestoreApplication() = 0;
    virtual void MinimizeApplication() = 0;
};

} // namespace listora
