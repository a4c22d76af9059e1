// What vux --help prints: usage, options, mouse and keys.
#pragma once

const char* vuxUsage();
