// The toolkit's own drawing, each scene drawn the way of the glyph lists and
// single images ("today") and the batched way ("new") in the same run; the
// shapes one at a time and gathered; one drawAt per image and ZImageBatch.
#pragma once

#include <string>
#include <vector>

// Runs the toolkit-* scenes named in `names` (all when empty), `frames`
// frames each way, printing one line per scene:
//   scene=NAME renderer=R frames=N today_ms=... new_ms=... speedup=...
//       max_diff=... [gles3_vs_gl1=F]
// (on gles3, the fraction of pixels more than 24 levels from gl1's in the
// last picture of either way, whichever is more).
// Needs the benchmark's current 1440x900 context and media/ in the working
// directory.
void runToolkitScenes(int frames, const std::vector<std::string>& names);
