// Loads each library named on its command line by its bare name, as a program
// that trusts the default search order does, and ends. A test runs it from a
// folder of planted libraries to show that the search order it forces does
// prefer that folder's copies.

#include <windows.h>

int main(int argc, char** argv) {
    int missing = 0;
    for (int i = 1; i < argc; ++i) {
        if (!::LoadLibraryA(argv[i])) ++missing;
    }
    return missing;
}
