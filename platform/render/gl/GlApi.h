// The OpenGL ES 3.0 entry points the GPU renderer calls, as one table filled from the context's own
// loader (natively the functions of a desktop GL 3.3 core or GL ES 3 context differ per driver and are
// looked up at run time; the web build links WebGL 2 directly).
#pragma once

#include <GLES3/gl3.h>

namespace render::gl {

// X(name) for every function of the table.
#define LUMORA_GL_FUNCTIONS(X)   \
    X(glActiveTexture)           \
    X(glAttachShader)            \
    X(glBindAttribLocation)      \
    X(glBindBuffer)              \
    X(glBindFramebuffer)         \
    X(glBindRenderbuffer)        \
    X(glBindTexture)             \
    X(glBindVertexArray)         \
    X(glBlendFunc)               \
    X(glBufferData)              \
    X(glCheckFramebufferStatus)  \
    X(glClear)                   \
    X(glClearColor)              \
    X(glCompileShader)           \
    X(glCreateProgram)           \
    X(glCreateShader)            \
    X(glDeleteBuffers)           \
    X(glDeleteFramebuffers)      \
    X(glDeleteProgram)           \
    X(glDeleteRenderbuffers)     \
    X(glDeleteShader)            \
    X(glDeleteTextures)          \
    X(glDeleteVertexArrays)      \
    X(glDisable)                 \
    X(glDrawElements)            \
    X(glEnable)                  \
    X(glEnableVertexAttribArray) \
    X(glFinish)                  \
    X(glFramebufferRenderbuffer) \
    X(glGenBuffers)              \
    X(glGenFramebuffers)         \
    X(glGenRenderbuffers)        \
    X(glGenTextures)             \
    X(glGenVertexArrays)         \
    X(glGenerateMipmap)          \
    X(glGetError)                \
    X(glGetIntegerv)             \
    X(glGetProgramInfoLog)       \
    X(glGetProgramiv)            \
    X(glGetShaderInfoLog)        \
    X(glGetShaderiv)             \
    X(glGetString)               \
    X(glGetUniformLocation)      \
    X(glLinkProgram)             \
    X(glPixelStorei)             \
    X(glReadPixels)              \
    X(glRenderbufferStorage)     \
    X(glScissor)                 \
    X(glShaderSource)            \
    X(glTexImage2D)              \
    X(glTexParameteri)           \
    X(glTexSubImage2D)           \
    X(glUniform1i)               \
    X(glUniform2f)               \
    X(glUseProgram)              \
    X(glVertexAttribPointer)     \
    X(glViewport)

struct Api {
#define LUMORA_GL_MEMBER(name) decltype(&::name) name = nullptr;
    LUMORA_GL_FUNCTIONS(LUMORA_GL_MEMBER)
#undef LUMORA_GL_MEMBER

    // Looks every function up through `loader` (the context's own, such as SDL_GL_GetProcAddress); false
    // when one is missing.
    bool load(void* (*loader)(const char* name));
#if defined(__EMSCRIPTEN__)
    // The functions the program is linked with (the web build's WebGL 2).
    static Api linked();
#endif
};

}  // namespace render::gl
