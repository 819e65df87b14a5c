// Filling the function table.
#include "platform/render/gl/GlApi.h"

namespace render::gl {

// Fills the table by expanding one function list, so each name, type and field stay in step; a
// missing function leaves its pointer null while the rest are still looked up.
bool Api::load(void* (*loader)(const char* name)) {
    bool complete = true;
#define LUMORA_GL_LOAD(fn)                               \
    fn = reinterpret_cast<decltype(&::fn)>(loader(#fn)); \
    complete = complete && fn != nullptr;
    LUMORA_GL_FUNCTIONS(LUMORA_GL_LOAD)
#undef LUMORA_GL_LOAD
    return complete;
}

#if defined(__EMSCRIPTEN__)
Api Api::linked() {
    Api api;
#define LUMORA_GL_LINK(fn) api.fn = &::fn;
    LUMORA_GL_FUNCTIONS(LUMORA_GL_LINK)
#undef LUMORA_GL_LINK
    return api;
}
#endif

}  // namespace render::gl
