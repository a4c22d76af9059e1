// Linked into the test programs that drive the painter: the GL fixture
// deletes the painter between tests, before the context its objects live in.
#include "app/Global.h"
#include "tests/support/GLFixture.h"

namespace {

void releasePainter() {
    delete instance;
    instance = nullptr;
}

const bool registered = (GLTest::releaseApplication = releasePainter, true);

} // namespace
