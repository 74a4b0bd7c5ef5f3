// Writes the team edition's sample database (the current format) to the file named: the tasks "Write
// report" and "Buy milk", and the resource "Ann" (ann@example.org) assigned to "Write report".
// usage: write_team_database FILE

#include "support/database_writer.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_team_database FILE\n";
        return 2;
    }
    listora::test::SampleOptions options;
    options.applicationKind = 2;
    std::ofstream out(argv[1], std::ios::binary);
    out << listora::test::WriteSampleDatabase(21, options);
    out.close();
    return out ? 0 : 1;
}
