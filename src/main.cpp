/*
 * Hands the command line to RunApplication and returns its result.
 */
#include "ui/shell/application.h"

int main(int argc, char** argv) {
    return listora::RunApplication(argc, argv, LISTORA_APPLICATION_KIND);
}
