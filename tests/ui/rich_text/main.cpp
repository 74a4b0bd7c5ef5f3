#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Documents measure their fonts, which needs a GUI application; no display is ever needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
