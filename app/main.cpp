// Mirelunda: catch the healthy food, leave the rest.

#include "app/startup.h"
#include "screens/music/process_exit.h"

int main(int, char** argv) {
    startup::prepareProcess();
    music::exitSkippingLibraryTeardown(startup::runGame(argv[0]));
}
