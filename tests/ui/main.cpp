#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // User-interface tests never need a real display; listing them must work without one too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
