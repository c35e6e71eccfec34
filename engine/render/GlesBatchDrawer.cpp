/*
 * Draws a whole draw list with three small shader programs on the GL context that SDL's renderer
 * also uses. Create looks up the GL functions and builds the programs, or returns null with a
 * warning so that SDL's geometry can draw instead. Draw flattens the batches into one vertex
 * buffer, uploads it once and issues at most one draw call per batch. Because the context is
 * shared, SDL's queued work is flushed before our GL calls, and the program, buffer, viewport,
 * scissor and blend settings noted at the start of Draw are put back at its end.
 */
#include "engine/render/GlesBatchDrawer.h"

#include <SDL.h>

// SDL's own copies of the GL ES 2 declarations, without prototypes: every function is looked up
// on the context, as SDL's renderer does, so nothing links against a GL library.
#define SDL_USE_BUILTIN_OPENGL_DEFINITIONS 1
#define GL_GLES_PROTOTYPES 0
#include <SDL_opengles2.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

// Where SDL's renderer puts its attributes; ours use the same, so its enabled arrays stay valid.
enum Attribute : GLuint { kPosition = 0, kColor = 1, kUv = 2 };

// One list expanded twice inside Functions, first into members and then into lookups, so a
// function added here is both declared and loaded.
#define POMELLE_GL_FUNCTIONS(X)                                    \
  X(PFNGLATTACHSHADERPROC, glAttachShader)                         \
  X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)             \
  X(PFNGLBINDBUFFERPROC, glBindBuffer)                             \
  X(PFNGLBLENDEQUATIONSEPARATEPROC, glBlendEquationSeparate)       \
  X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)               \
  X(PFNGLBUFFERDATAPROC, glBufferData)                             \
  X(PFNGLCOMPILESHADERPROC, glCompileShader)                       \
  X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                       \
  X(PFNGLCREATESHADERPROC, glCreateShader)                         \
  X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                       \
  X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                       \
  X(PFNGLDELETESHADERPROC, glDeleteShader)                         \
  X(PFNGLDISABLEPROC, glDisable)                                   \
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray) \
  X(PFNGLDRAWARRAYSPROC, glDrawArrays)                             \
  X(PFNGLENABLEPROC, glEnable)                                     \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)   \
  X(PFNGLGENBUFFERSPROC, glGenBuffers)                             \
  X(PFNGLGETINTEGERVPROC, glGetIntegerv)                           \
  X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)               \
  X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                         \
  X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                 \
  X(PFNGLGETSHADERIVPROC, glGetShaderiv)                           \
  X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)             \
  X(PFNGLGETVERTEXATTRIBIVPROC, glGetVertexAttribiv)               \
  X(PFNGLISENABLEDPROC, glIsEnabled)                               \
  X(PFNGLLINKPROGRAMPROC, glLinkProgram)                           \
  X(PFNGLSCISSORPROC, glScissor)                                   \
  X(PFNGLSHADERSOURCEPROC, glShaderSource)                         \
  X(PFNGLUNIFORM1IPROC, glUniform1i)                               \
  X(PFNGLUNIFORM4FPROC, glUniform4f)                               \
  X(PFNGLUSEPROGRAMPROC, glUseProgram)                             \
  X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)           \
  X(PFNGLVIEWPORTPROC, glViewport)

struct GlesBatchDrawer::Functions {
#define POMELLE_GL_MEMBER(type, name) type name = nullptr;
  POMELLE_GL_FUNCTIONS(POMELLE_GL_MEMBER)
#undef POMELLE_GL_MEMBER

  // False, naming the first missing function, when the context lacks one.
  bool Load(std::string& missing) {
// The return leaves Load itself, not just the macro: after the first name that fails, the later
// members are still null and the table must not be used.
#define POMELLE_GL_LOAD(type, fn)                          \
  fn = reinterpret_cast<type>(SDL_GL_GetProcAddress(#fn)); \
  if (!fn) {                                               \
    missing = #fn;                                         \
    return false;                                          \
  }
    POMELLE_GL_FUNCTIONS(POMELLE_GL_LOAD)
#undef POMELLE_GL_LOAD
    return true;
  }
};

namespace {

// Same precision as SDL's shaders, so the same pixels come out.
constexpr const char* kVertexShader = R"(
uniform vec4 u_toClip;
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying mediump vec4 v_color;
varying highp vec2 v_texCoord;
void main() {
  v_texCoord = a_texCoord;
  v_color = a_color;
  gl_Position = vec4(a_position * u_toClip.xy + u_toClip.zw, 0.0, 1.0);
}
)";

// Put in front of one of the three bodies below when a program is built. Fragment shaders in GL ES
// 2 need not support highp, hence the fallback to mediump for texture coordinates.
constexpr const char* kFragmentPrologue = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
#define TEXCOORD_PRECISION highp
#else
#define TEXCOORD_PRECISION mediump
#endif
precision mediump float;
uniform sampler2D u_texture;
varying mediump vec4 v_color;
varying TEXCOORD_PRECISION vec2 v_texCoord;
)";

// For batches whose vertices are all opaque white: multiplying by 1 would change nothing, so the
// multiplication is left out.
constexpr const char* kSampleOnly = "void main() { gl_FragColor = texture2D(u_texture, v_texCoord); }\n";
constexpr const char* kSampleTinted = "void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }\n";
constexpr const char* kSolid = "void main() { gl_FragColor = v_color; }\n";

// Clamped first so that an out-of-range colour cannot wrap around in the byte, then rounded to
// nearest: 0.5 gives 127.5 and so 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

// Owns the linked programs but only borrows the function table. `gl` must be set before Build and
// stay valid until the destructor has run, which also needs the right context to be current.
struct GlesBatchDrawer::Programs {
  struct Program {
    GLuint id = 0;
    GLint toClip = -1;
  };
  Program sampled, tinted, solid;
  const GlesBatchDrawer::Functions* gl = nullptr;

  // An id of 0 was never created, so this also cleans up after a Build sequence that stopped part
  // way.
  ~Programs() {
    for (Program* p : {&sampled, &tinted, &solid})
      if (p->id) gl->glDeleteProgram(p->id);
  }

  // Returns the shader, or 0 with the driver's log in `error`, cut to 511 characters. The caller
  // deletes a shader it gets back.
  GLuint Compile(GLenum kind, const std::string& source, std::string& error) const {
    const GLuint shader = gl->glCreateShader(kind);
    const char* text = source.c_str();
    gl->glShaderSource(shader, 1, &text, nullptr);
    gl->glCompileShader(shader);
    // Starts as false, so if the query itself fails and writes nothing, that counts as a failed
    // compile.
    GLint ok = GL_FALSE;
    gl->glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[512] = {};
    gl->glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = log;
    gl->glDeleteShader(shader);
    return 0;
  }

  bool Build(Program& out, const char* body, std::string& error) const {
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, error);
    // Without a vertex shader the fragment shader is not tried, which keeps the first log in
    // `error`.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, std::string(kFragmentPrologue) + body, error) : 0;
    if (!fs) {
      if (vs) gl->glDeleteShader(vs);
      return false;
    }
    // Stored in `out` before linking, so a program that fails to link is still deleted by the
    // destructor.
    out.id = gl->glCreateProgram();
    gl->glAttachShader(out.id, vs);
    gl->glAttachShader(out.id, fs);
    // Attribute locations take effect at the next link, so these calls must come before
    // glLinkProgram. With the same slots in all three programs, Draw sets its vertex pointers once
    // and can switch programs freely.
    gl->glBindAttribLocation(out.id, kPosition, "a_position");
    gl->glBindAttribLocation(out.id, kColor, "a_color");
    gl->glBindAttribLocation(out.id, kUv, "a_texCoord");
    gl->glLinkProgram(out.id);
    gl->glDeleteShader(vs);  // kept alive by the program
    gl->glDeleteShader(fs);
    GLint ok = GL_FALSE;
    gl->glGetProgramiv(out.id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[512] = {};
      gl->glGetProgramInfoLog(out.id, sizeof log, nullptr, log);
      error = log;
      return false;
    }
    out.toClip = gl->glGetUniformLocation(out.id, "u_toClip");
    return true;
  }
};

// Needs a live renderer and its GL context. Each failure logs its reason and returns null; on
// success the context is left current, which the constructor relies on.
std::unique_ptr<GlesBatchDrawer> GlesBatchDrawer::Create(SDL_Renderer* renderer, void* context) {
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  if (!context || !window) {
    Log::Warning("Own shaders: no GL context; SDL's geometry draws");
    return nullptr;
  }
  // SDL batches its commands, so whatever is waiting is issued before our own calls touch the
  // context.
  SDL_RenderFlush(renderer);
  if (SDL_GL_GetCurrentContext() != context && SDL_GL_MakeCurrent(window, context) != 0) {
    Log::Warning("Own shaders: the GL context cannot be made current (", SDL_GetError(), "); SDL's geometry draws");
    return nullptr;
  }
  // Looked up only now that the context is current, because on some platforms function addresses
  // belong to a context.
  auto gl = std::make_unique<Functions>();
  std::string missing;
  if (!gl->Load(missing)) {
    Log::Warning("Own shaders: the context has no ", missing, "; SDL's geometry draws");
    return nullptr;
  }
  // Setting the sampler uniforms below needs glUseProgram, so the program in use is noted to be
  // put back.
  GLint programBefore = 0;
  gl->glGetIntegerv(GL_CURRENT_PROGRAM, &programBefore);
  auto programs = std::make_unique<Programs>();
  programs->gl = gl.get();
  std::string error;
  // The && chain stops at the first failure, so `error` holds the log of the shader that caused
  // it.
  const bool built = programs->Build(programs->sampled, kSampleOnly, error) &&
                     programs->Build(programs->tinted, kSampleTinted, error) &&
                     programs->Build(programs->solid, kSolid, error);
  // No program has been bound yet, so there is nothing to restore. Locals are destroyed in reverse
  // order: `programs` goes first and deletes its programs through `gl`, which still exists.
  // Declaring them the other way round would break that.
  if (!built) {
    Log::Warning("Own shaders: a shader failed (", error, "); SDL's geometry draws");
    return nullptr;
  }
  // A program remembers its uniforms, so pointing the sampler at texture unit 0 once is enough.
  // The solid program has no sampler.
  for (const Programs::Program* p : {&programs->sampled, &programs->tinted}) {
    gl->glUseProgram(p->id);
    gl->glUniform1i(gl->glGetUniformLocation(p->id, "u_texture"), 0);
  }
  gl->glUseProgram(static_cast<GLuint>(programBefore));
  return std::unique_ptr<GlesBatchDrawer>(
      new GlesBatchDrawer(renderer, window, context, std::move(gl), std::move(programs)));
}

// Moving the unique_ptr does not move the Functions object, so the pointer that Programs holds to
// it stays valid.
GlesBatchDrawer::GlesBatchDrawer(SDL_Renderer* renderer, SDL_Window* window, void* context,
                                 std::unique_ptr<Functions> gl, std::unique_ptr<Programs> programs)
    : renderer_(renderer), window_(window), context_(context), gl_(std::move(gl)), programs_(std::move(programs)) {
  gl_->glGenBuffers(1, &buffer_);
}

GlesBatchDrawer::~GlesBatchDrawer() {
  // The renderer, and with it the context, outlives this drawer (its owner destroys it first);
  // the programs go with the members, on this context too.
  SDL_RenderFlush(renderer_);
  MakeCurrent();
  if (buffer_) gl_->glDeleteBuffers(1, &buffer_);
}

// Another renderer's window may have drawn last; SDL checks the same before each of its draws.
void GlesBatchDrawer::MakeCurrent() const {
  if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

// `handles` runs parallel to the list's batches and needs an entry for each, null where there is
// no texture to bind. `width` and `height` are the size in pixels of the output being drawn to,
// and `toTarget` tells a render target from the window.
void GlesBatchDrawer::Draw(const DrawList& list, const std::vector<SDL_Texture*>& handles, int width, int height,
                           bool toTarget) {
  const auto batches = list.Batches();
  if (batches.empty() || width <= 0 || height <= 0) return;

  // Clearing keeps the capacity, so frames of similar size reuse the memory.
  vertices_.clear();
  spans_.clear();
  for (const DrawBatch& batch : batches) {
    Span span{static_cast<int>(vertices_.size()), 0, false};
    // Indices are resolved here, one output vertex per index, so no index buffer is needed: a quad
    // with 4 vertices and 6 indices becomes 6 vertices. Batches follow each other in the buffer,
    // and a span records where each begins and how long it is.
    for (const int i : batch.indices) {
      const Vertex& v = batch.vertices[static_cast<size_t>(i)];
      const GlVertex g{
          v.position.x, v.position.y, ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a),
          v.uv.x,       v.uv.y};
      // The bitwise and is 255 only if all four bytes are 255; one channel at 254 already marks
      // the batch as tinted. Testing the bytes rather than the floats means a colour that rounds
      // to white counts as white.
      span.tinted = span.tinted || (g.r & g.g & g.b & g.a) != 255;
      vertices_.push_back(g);
    }
    span.count = static_cast<int>(vertices_.size()) - span.first;
    spans_.push_back(span);
  }
  // Batches without indices leave nothing to draw, so the GL state is not touched at all.
  if (vertices_.empty()) return;

  // SDL's queued work (the clear, a target switch) runs first; then its GL state is noted.
  SDL_RenderFlush(renderer_);
  MakeCurrent();
  const Functions& gl = *gl_;
  GLint program = 0, arrayBuffer = 0, uvEnabled = 0, viewport[4] = {}, scissor[4] = {};
  GLint blendSrcRgb = GL_ONE, blendDstRgb = GL_ZERO, blendSrcAlpha = GL_ONE, blendDstAlpha = GL_ZERO;
  GLint blendEqRgb = GL_FUNC_ADD, blendEqAlpha = GL_FUNC_ADD;
  gl.glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  gl.glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
  gl.glGetVertexAttribiv(kUv, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &uvEnabled);
  gl.glGetIntegerv(GL_VIEWPORT, viewport);
  gl.glGetIntegerv(GL_SCISSOR_BOX, scissor);
  gl.glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
  gl.glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
  gl.glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
  gl.glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
  gl.glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEqRgb);
  gl.glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEqAlpha);
  const bool blendWas = gl.glIsEnabled(GL_BLEND), scissorWas = gl.glIsEnabled(GL_SCISSOR_TEST);

  // The viewport covers the whole output, so that clip space from -1 to 1 spans exactly `width` by
  // `height` pixels.
  gl.glViewport(0, 0, width, height);
  gl.glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Replaces the buffer's whole store, so it fits however many vertices this call has.
  gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GlVertex)), vertices_.data(),
                  GL_STREAM_DRAW);
  gl.glEnableVertexAttribArray(kPosition);
  gl.glEnableVertexAttribArray(kColor);
  gl.glEnableVertexAttribArray(kUv);
  const auto stride = static_cast<GLsizei>(sizeof(GlVertex));
  // With a buffer bound, the last argument is a byte offset into it, so the bind above must come
  // first. The colour bytes are normalised: 255 reaches the shader as 1.0.
  gl.glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(GlVertex, x)));
  gl.glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<const void*>(offsetof(GlVertex, r)));
  gl.glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GlVertex, u)));
  // Straight alpha: the colour is weighted by its own alpha, while the alpha channel adds the
  // source at full weight. Half-transparent paint over an opaque pixel gives 0.5 + 1 * 0.5 = 1, so
  // the output stays opaque.
  gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl.glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);

  // Pixels (y down) to clip space; a target keeps its rows top first, the window bottom first.
  const float sx = 2.0f / static_cast<float>(width), sy = (toTarget ? 2.0f : -2.0f) / static_cast<float>(height);
  // For a window 600 high, y = 0 maps to 1 (top) and y = 600 to -2 + 1 = -1 (bottom). For a target
  // the sign is turned, and y = 0 maps to -1, its first row.
  const float ty = toTarget ? -1.0f : 1.0f;
  const Programs::Program* current = nullptr;
  // These follow the real GL state from here on, so a switch is made only when a batch needs the
  // other setting, and the end of the method knows what to undo.
  bool blending = blendWas, clipping = scissorWas;
  SDL_Texture* bound = nullptr;

  for (size_t b = 0; b < batches.size(); ++b) {
    const DrawBatch& batch = batches[b];
    const Span& span = spans_[b];
    if (span.count == 0) continue;
    if (batch.clip) {
      const Rect& c = *batch.clip;
      // Edges are rounded, not sizes, so clips that share an edge still meet after rounding. With
      // x = 10.4 and width 5.2 the edges become 10 and 16, a width of 6, where rounding the width
      // alone would give 5.
      const int x0 = static_cast<int>(std::lround(c.x)), y0 = static_cast<int>(std::lround(c.y));
      const int w = static_cast<int>(std::lround(c.x + c.width)) - x0;
      const int h = static_cast<int>(std::lround(c.y + c.height)) - y0;
      if (w <= 0 || h <= 0) continue;  // a clip that rounds away draws nothing
      // glScissor counts from the bottom row. In a window 600 high, a clip at y = 100 that is 50
      // high starts at 600 - 100 - 50 = 450; a target's rows are already stored top first.
      gl.glScissor(x0, toTarget ? y0 : height - y0 - h, w, h);
      if (!clipping) gl.glEnable(GL_SCISSOR_TEST);
      clipping = true;
    } else if (clipping) {
      gl.glDisable(GL_SCISSOR_TEST);
      clipping = false;
    }
    // Equal means wrong here: an opaque batch wants blending off, any other wants it on.
    if (batch.opaque == blending) {
      batch.opaque ? gl.glDisable(GL_BLEND) : gl.glEnable(GL_BLEND);
      blending = !batch.opaque;
    }

    SDL_Texture* handle = handles[b];
    if (batch.texture && !handle) continue;  // another renderer's texture, or a stand-in
    const Programs::Program* wanted = &programs_->solid;
    if (handle) {
      wanted = span.tinted ? &programs_->tinted : &programs_->sampled;
      // SDL_GL_BindTexture returns 0 on success. If it fails, `bound` keeps the earlier handle,
      // and the comparison below then skips the batch instead of drawing it with the wrong
      // texture.
      if (handle != bound && SDL_GL_BindTexture(handle, nullptr, nullptr) == 0) bound = handle;
      if (handle != bound) continue;  // not a GL texture of this context: nothing sensible to draw
    }
    // Uniforms belong to a program, and size or direction may differ from the last Draw, so the
    // transform is set at each switch. `current` starts as null, which makes the first batch drawn
    // set it too.
    if (wanted != current) {
      gl.glUseProgram(wanted->id);
      gl.glUniform4f(wanted->toClip, sx, sy, -1.0f, ty);
      current = wanted;
    }
    gl.glDrawArrays(GL_TRIANGLES, span.first, span.count);
  }

  // Back to the state SDL believes in. The bound texture may stay: SDL_GL_BindTexture keeps SDL's
  // record of it true.
  gl.glUseProgram(static_cast<GLuint>(program));
  // While our buffer stayed bound, later vertex pointers would be taken as offsets into it.
  gl.glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
  // Only the uv array is put back to how it was found; position and colour stay enabled.
  if (!uvEnabled) gl.glDisableVertexAttribArray(kUv);
  gl.glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  gl.glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
  // `clipping` and `blending` hold what the last batches left behind, so each is switched only if
  // it differs from what was found at the start.
  if (clipping != scissorWas) scissorWas ? gl.glEnable(GL_SCISSOR_TEST) : gl.glDisable(GL_SCISSOR_TEST);
  if (blending != blendWas) blendWas ? gl.glEnable(GL_BLEND) : gl.glDisable(GL_BLEND);
  gl.glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                         static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
  gl.glBlendEquationSeparate(static_cast<GLenum>(blendEqRgb), static_cast<GLenum>(blendEqAlpha));
}

}  // namespace engine
