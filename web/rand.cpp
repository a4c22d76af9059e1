// rand() and srand() as the desktop's C library makes them (its additive
// feedback generator of degree 31), in place of the page's own C library's,
// whose numbers differ: the painter's styles come from rand() seeded with 2,
// so the page paints the desktop's pictures only with the desktop's numbers.
#include <cstdint>
#include <cstdlib>

namespace {

const int kDegree = 31, kSeparation = 3, kWarmUp = 310;
uint32_t state[kDegree];
int front = kSeparation, rear = 0; // the two taps into state
bool seeded = false;

uint32_t next() {
    state[front] += state[rear];
    uint32_t result = state[front] >> 1;
    front = (front + 1) % kDegree;
    rear = (rear + 1) % kDegree;
    return result;
}

void seed(unsigned s) {
    int32_t word = s == 0 ? 1 : (int32_t)s;
    state[0] = (uint32_t)word;
    for (int i = 1; i < kDegree; i++) {
        // 16807 * word % (2^31 - 1), without overflowing 31 bits.
        int32_t hi = word / 127773, lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0) word += 2147483647;
        state[i] = (uint32_t)word;
    }
    front = kSeparation;
    rear = 0;
    for (int i = 0; i < kWarmUp; i++)
        next();
    seeded = true;
}

} // namespace

extern "C" {

void srand(unsigned s) {
    seed(s);
}

int rand(void) {
    if (!seeded) seed(1);
    return (int)next();
}

} // extern "C"
