// The toolkit's own drawing, each scene drawn the way of the glyph lists and
// single images ("today") and the batched way ("new") in the same run.
#pragma once

#include <string>
#include <vector>

// Runs the toolkit-* scenes named in `names` (all when empty), `frames`
// frames each way, printing one line per scene:
//   scene=NAME frames=N today_ms=... new_ms=... speedup=... max_diff=...
// Needs the benchmark's current 1440x900 context and media/ in the working
// directory.
void runToolkitScenes(int frames, const std::vector<std::string>& names);
