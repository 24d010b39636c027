#include "engine/Demo.h"

int main()
{
    Demo demo("dawnSequence - quorvanex - KR4", 640, 480, 32, true);
    const int exitCode = demo.run(0);
    demo.shutdown();
    return exitCode;
}
