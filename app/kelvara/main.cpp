// kelvara [<file.kvr> ...]: the GUI program of the analyses.

#include "kelvaraStartup.h"

int main(int argc, char **argv)
{
    return kelvaraStartup::run(argc, argv);
}
