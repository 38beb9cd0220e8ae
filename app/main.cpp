// Mirelunda: catch the healthy food, leave the rest.

#include "app/startup.h"

int main(int, char** argv) {
    startup::prepareProcess();
    return startup::runGame(argv[0]);
}
