// The sample host program: it exports the host entries from its own module, as a driver's user
// interface module would. For now it only starts and ends.

#include "HostDouble.h"

int main()
{
    HostDoubleReset();
    return 0;
}
