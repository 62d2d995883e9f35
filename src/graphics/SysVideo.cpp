#include "graphics/SysVideo.h"

namespace morvel {

a_video_vbl g_video;

} // namespace morvel
