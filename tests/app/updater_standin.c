/* Stands in for the updater in the start-up tests: a real compiled program, so its process shows
 * under the name it was copied to. It runs for VEXA_STANDIN_MS milliseconds (default 500). */
#include <stdlib.h>
#include <time.h>

int main(void)
{
    const char* text = getenv("VEXA_STANDIN_MS");
    long ms = text ? atol(text) : 500;
    if (ms < 0)
        ms = 0;
    struct timespec pause = { ms / 1000, (ms % 1000) * 1000000L };
    while (nanosleep(&pause, &pause) != 0) {
    }
    return 0;
}
