// The toolkit's shared font (placeholder until fonts land).
#include "toolkit/shell.h"

ZelkFont* zktoolkit::makeSharedFont() { return nullptr; }
