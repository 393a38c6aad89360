// The render device's pipeline: programs for the texture-stage operations and the
// alpha test, a vertex array per vertex kind, samplers for the filters, and
// the states applied just before each draw.
#include "platform/gl/gl_device.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Screen-space vertices: pixel centres sit on whole numbers, so half a pixel is added
// before the mapping to the target (whose row 0 is its top row).
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec4 position;
layout(location = 1) in vec4 diffuse;
layout(location = 2) in vec2 texCoord;
uniform vec2 targetSize;
out vec4 vertexColor;
out vec2 uv;
void main()
{
    vec2 ndc = (position.xy + 0.5) * 2.0 / targetSize - 1.0;
    float w = position.w != 0.0 ? 1.0 / position.w : 1.0;
    gl_Position = vec4(ndc * w, (2.0 * position.z - 1.0) * w, w);
    vertexColor = diffuse;
    uv = texCoord;
}
)";

// One program per combination of texture, colour and alpha operation and alpha test,
// chosen by the preprocessor so the rasteriser runs no per-pixel branches for them.
constexpr const char* kFragmentShader = R"(
in vec4 vertexColor;
in vec2 uv;
uniform sampler2D picture;
uniform float alphaRef;
out vec4 fragment;
void main()
{
#if TEXTURED
    vec4 texel = texture(picture, uv);
#else
    vec4 texel = vertexColor;
#endif
#if COLOR_OP == 0
    vec3 color = texel.rgb;
#elif COLOR_OP == 1
    vec3 color = texel.rgb * vertexColor.rgb;
#else
    vec3 color = vertexColor.rgb;
#endif
#if ALPHA_OP == 0
    float alpha = texel.a;
#elif ALPHA_OP == 1
    float alpha = vertexColor.a;
#else
    float alpha = texel.a * vertexColor.a;
#endif
#if ALPHA_FUNC != 0 && ALPHA_FUNC != 8
    // The alpha test compares the 0..255 alpha with the reference; the comparison is
    // fixed per program so the rasteriser runs no per-pixel branch to choose it.
    float value = floor(alpha * 255.0 + 0.5);
#if ALPHA_FUNC == 1
    discard;
#elif ALPHA_FUNC == 2
    if (!(value < alphaRef)) discard;
#elif ALPHA_FUNC == 3
    if (!(value == alphaRef)) discard;
#elif ALPHA_FUNC == 4
    if (!(value <= alphaRef)) discard;
#elif ALPHA_FUNC == 5
    if (!(value > alphaRef)) discard;
#elif ALPHA_FUNC == 6
    if (!(value != alphaRef)) discard;
#else
    if (!(value >= alphaRef)) discard;
#endif
#endif
    fragment = vec4(color, alpha);
}
)";

GLuint CompileShader(GLenum kind, const std::string& header, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    const char* sources[2] = {header.c_str(), source};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GlProgram BuildProgram(const ProgramKey& key)
{
    GlProgram result;
    const std::string header = "#version 330 core\n#define TEXTURED " + std::to_string(key.textured) +
                               "\n#define COLOR_OP " + std::to_string(key.colorOp) + "\n#define ALPHA_OP " +
                               std::to_string(key.alphaOp) + "\n#define ALPHA_FUNC " + std::to_string(key.alphaFunc) + "\n";
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, "#version 330 core\n", kVertexShader);
    const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, header, kFragmentShader);
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        if (fragment != 0) glDeleteShader(fragment);
        return result;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(program);
        return result;
    }
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "picture"), 0);
    result.name = program;
    result.uniformTarget = glGetUniformLocation(program, "targetSize");
    result.uniformAlphaRef = glGetUniformLocation(program, "alphaRef");
    return result;
}

// Each vertex kind streams through a ring of buffers kept for the device's life: draws
// write behind each other, and a full buffer hands over to the next in the ring, which
// the driver finished reading frames before. Nothing is allocated while drawing, so the
// driver neither waits per draw nor grows the heap over long play. Every store is made
// with the device: one made in play faults its megabyte in within a frame. Quads share
// one index buffer made at creation.
// A buffer holds a few batches of textured quads; untextured ones are rarer and smaller.
constexpr GLsizeiptr kStreamBytes[2] = {128 << 10, 512 << 10}; // plain, textured
constexpr int kQuadsPerDraw = 4096; // indices of 16 bits reach every corner

void CreateQuadIndices()
{
    std::vector<GLushort> indices;
    indices.reserve(size_t(kQuadsPerDraw) * 6);
    for (int quad = 0; quad < kQuadsPerDraw; ++quad)
        for (const int corner : {0, 1, 2, 3, 2, 1}) indices.push_back(GLushort(quad * 4 + corner));
    glGenBuffers(1, &Gl().quadIndices);
    glBindBuffer(GL_ARRAY_BUFFER, Gl().quadIndices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(), GL_STATIC_DRAW);
}

// The attributes of the bound vertex array, read from the bound buffer.
void DescribeVertices(bool textured)
{
    const GLsizei stride = textured ? GLsizei(sizeof(DeviceTexturedVertex)) : GLsizei(sizeof(DevicePlainVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    // A 0xAARRGGBB word is B, G, R, A in memory.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(16));
    if (textured) {
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(20));
    } else {
        glDisableVertexAttribArray(2);
        glVertexAttrib2f(2, 0.0f, 0.0f);
    }
}

void CreateVertexStreams()
{
    GlDevice& gl = Gl();
    CreateQuadIndices();
    for (int kind = 0; kind < 2; ++kind) {
        for (GlVertexStream& stream : gl.streams[kind]) {
            glGenVertexArrays(1, &stream.vertexArray);
            glGenBuffers(1, &stream.buffer);
            glBindVertexArray(stream.vertexArray);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.quadIndices);
            glBindBuffer(GL_ARRAY_BUFFER, stream.buffer);
            glBufferData(GL_ARRAY_BUFFER, kStreamBytes[kind], nullptr, GL_STREAM_DRAW);
            stream.bytes = kStreamBytes[kind];
            DescribeVertices(kind == int(DeviceVertexKind::Textured));
        }
        gl.streamSlot[kind] = 0;
        gl.streamUsed[kind] = 0;
    }
}

void ReleaseVertexStreams()
{
    GlDevice& gl = Gl();
    for (auto& ring : gl.streams)
        for (GlVertexStream& stream : ring) {
            glDeleteBuffers(1, &stream.buffer);
            glDeleteVertexArrays(1, &stream.vertexArray);
            stream = GlVertexStream{};
        }
    glDeleteBuffers(1, &gl.quadIndices);
    gl.quadIndices = 0;
}

void BindVertexStream(int kind)
{
    const GlVertexStream& stream = Gl().streams[kind][size_t(Gl().streamSlot[kind])];
    glBindVertexArray(stream.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, stream.buffer);
}

// Writes the vertices behind those of the draws before, or from the start of the next
// buffer in the ring when they do not fit (the pending quads read the full one, so they
// are drawn first); the index of the first one written.
GLint StreamVertices(int kind, const void* vertices, GLsizeiptr bytes, GLsizeiptr stride)
{
    GlDevice& gl = Gl();
    if (gl.streamUsed[kind] > 0 && gl.streamUsed[kind] + bytes > gl.streams[kind][size_t(gl.streamSlot[kind])].bytes) {
        SubmitPendingQuads();
        gl.streamSlot[kind] = (gl.streamSlot[kind] + 1) % kStreamsPerKind;
        gl.streamUsed[kind] = 0;
        BindVertexStream(kind);
    }
    GlVertexStream& stream = gl.streams[kind][size_t(gl.streamSlot[kind])];
    if (bytes > stream.bytes) { // one draw larger than the buffer
        stream.bytes = bytes;
        glBufferData(GL_ARRAY_BUFFER, stream.bytes, nullptr, GL_STREAM_DRAW);
    }
    const GLsizeiptr offset = gl.streamUsed[kind];
    glBufferSubData(GL_ARRAY_BUFFER, offset, bytes, vertices);
    gl.streamUsed[kind] += bytes;
    return GLint(offset / stride);
}

void CreateSamplers()
{
    GlDevice& gl = Gl();
    glGenSamplers(3, gl.samplers);
    for (GLuint sampler : gl.samplers) {
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glSamplerParameteri(gl.samplers[kFilterPoint], GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(gl.samplers[kFilterPoint], GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(gl.samplers[kFilterLinear], GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(gl.samplers[kFilterLinear], GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(gl.samplers[kFilterAnisotropic], GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(gl.samplers[kFilterAnisotropic], GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameterf(gl.samplers[kFilterAnisotropic], 0x84FE /* max anisotropy */, 16.0f);
    glGetError(); // anisotropy is an extension; without it the sampler is trilinear
}

GLenum BlendFactor(int value)
{
    switch (value) {
    case kBlendZero: return GL_ZERO;
    case kBlendOne: return GL_ONE;
    case kBlendSrcColor: return GL_SRC_COLOR;
    case kBlendInvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case kBlendSrcAlpha: return GL_SRC_ALPHA;
    case kBlendInvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case kBlendDestAlpha: return GL_DST_ALPHA;
    case kBlendInvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case kBlendDestColor: return GL_DST_COLOR;
    case kBlendInvDestColor: return GL_ONE_MINUS_DST_COLOR;
    default: return GL_ONE;
    }
}

GLenum BlendEquation(int value)
{
    switch (value) {
    case kBlendOpSubtract: return GL_FUNC_SUBTRACT;
    case kBlendOpRevSubtract: return GL_FUNC_REVERSE_SUBTRACT;
    case kBlendOpMin: return GL_MIN;
    case kBlendOpMax: return GL_MAX;
    default: return GL_FUNC_ADD;
    }
}

int State(DeviceState state) { return Gl().states[size_t(state)]; }

bool Dirty(DeviceState state) { return (Gl().dirtyStates >> int(state)) & 1u; }

void ApplyStates()
{
    GlDevice& gl = Gl();
    if (gl.dirtyStates == 0) return;
    if (Dirty(DeviceState::ZEnable)) State(DeviceState::ZEnable) ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    if (Dirty(DeviceState::AlphaBlendEnable))
        State(DeviceState::AlphaBlendEnable) ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    if (Dirty(DeviceState::SrcBlend) || Dirty(DeviceState::DestBlend))
        glBlendFunc(BlendFactor(State(DeviceState::SrcBlend)), BlendFactor(State(DeviceState::DestBlend)));
    if (Dirty(DeviceState::BlendOp)) glBlendEquation(BlendEquation(State(DeviceState::BlendOp)));
    if (Dirty(DeviceState::Filter)) {
        const int filter = State(DeviceState::Filter);
        glBindSampler(0, gl.samplers[(filter >= kFilterPoint && filter <= kFilterAnisotropic) ? filter : kFilterPoint]);
    }
    gl.dirtyStates = 0;
}

GLenum PrimitiveMode(DevicePrimitive primitive)
{
    switch (primitive) {
    case DevicePrimitive::PointList: return GL_POINTS;
    case DevicePrimitive::LineList: return GL_LINES;
    case DevicePrimitive::LineStrip: return GL_LINE_STRIP;
    case DevicePrimitive::TriangleStrip: return GL_TRIANGLE_STRIP;
    case DevicePrimitive::TriangleFan: return GL_TRIANGLE_FAN;
    case DevicePrimitive::TriangleList:
    case DevicePrimitive::QuadList: break;
    }
    return GL_TRIANGLES;
}

} // namespace

// The program for the current states, built on first use; its uniforms follow the
// target size and the alpha test.
bool UseProgram(bool textured)
{
    GlDevice& gl = Gl();
    const bool alphaTest = State(DeviceState::AlphaTestEnable) != 0;
    // Comparison functions outside 1..8 pass every pixel, as "always" does.
    int alphaFunc = State(DeviceState::AlphaFunc);
    if (alphaFunc < kCmpNever || alphaFunc > kCmpAlways) alphaFunc = kCmpAlways;
    const ProgramKey key{textured ? 1 : 0, std::clamp(State(DeviceState::ColorOp), 0, 2),
                         std::clamp(State(DeviceState::AlphaOp), 0, 2), alphaTest ? alphaFunc : 0};
    GlProgram& program = gl.programs[key.Index()];
    if (program.name == 0) program = BuildProgram(key);
    if (program.name == 0) return false;
    if (gl.currentProgram != &program) {
        glUseProgram(program.name);
        gl.currentProgram = &program;
    }
    if (program.targetWidth != gl.targetWidth || program.targetHeight != gl.targetHeight) {
        glUniform2f(program.uniformTarget, float(gl.targetWidth), float(gl.targetHeight));
        program.targetWidth = gl.targetWidth;
        program.targetHeight = gl.targetHeight;
    }
    if (alphaTest && program.alphaRef != State(DeviceState::AlphaRef)) {
        program.alphaRef = State(DeviceState::AlphaRef);
        glUniform1f(program.uniformAlphaRef, float(program.alphaRef));
    }
    return true;
}

bool CreatePipeline()
{
    // The plain program is built at once, so a driver that cannot compile fails here.
    const ProgramKey plain{0, kColorOpDiffuse, kAlphaOpDiffuse, 0};
    Gl().programs[plain.Index()] = BuildProgram(plain);
    if (Gl().programs[plain.Index()].name == 0) return false;
    CreateVertexStreams();
    CreateSamplers();
    return glGetError() == GL_NO_ERROR;
}

void ReleasePipeline()
{
    GlDevice& gl = Gl();
    glDeleteSamplers(3, gl.samplers);
    ReleaseVertexStreams();
    glUseProgram(0);
    for (GlProgram& program : gl.programs) {
        if (program.name != 0) glDeleteProgram(program.name);
        program = GlProgram{};
    }
    gl.currentProgram = nullptr;
}

// A fresh context starts from the device defaults, not the library's.
void ResetDeviceStates()
{
    GlDevice& gl = Gl();
    glDisable(GL_DITHER);
    glDisable(GL_CULL_FACE);
    glDisable(GL_FRAMEBUFFER_SRGB);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.states.fill(0);
    gl.states[size_t(DeviceState::SrcBlend)] = kBlendOne;
    gl.states[size_t(DeviceState::DestBlend)] = kBlendZero;
    gl.states[size_t(DeviceState::BlendOp)] = kBlendOpAdd;
    gl.states[size_t(DeviceState::AlphaFunc)] = kCmpAlways;
    gl.states[size_t(DeviceState::ColorOp)] = kColorOpTexture;
    gl.states[size_t(DeviceState::AlphaOp)] = kAlphaOpTexture;
    gl.states[size_t(DeviceState::Filter)] = kFilterPoint;
    gl.dirtyStates = ~0u;
    gl.texture = nullptr;
}

void GlSetState(DeviceState state, int value)
{
    GlDevice& gl = Gl();
    if (gl.states[size_t(state)] == value) return;
    gl.states[size_t(state)] = value;
    gl.dirtyStates |= 1u << int(state);
}

void GlSetTexture(DeviceTexture* texture) { Gl().texture = texture; }

// The quads join those pending when they are of the same kind and nothing was changed
// since: no state, the same texture.
bool JoinsPendingQuads(DeviceVertexKind kind)
{
    const GlDevice& gl = Gl();
    return gl.pendingQuads > 0 && gl.pendingKind == int(kind) && gl.dirtyStates == 0 && gl.pendingTexture == gl.texture;
}

void SubmitPendingQuads()
{
    GlDevice& gl = Gl();
    for (int quad = 0; quad < gl.pendingQuads; quad += kQuadsPerDraw)
        glDrawElementsBaseVertex(GL_TRIANGLES, std::min(gl.pendingQuads - quad, kQuadsPerDraw) * 6, GL_UNSIGNED_SHORT,
                                 nullptr, gl.pendingFirst + quad * 4);
    gl.pendingQuads = 0;
}

bool GlDraw(DeviceVertexKind kind, DevicePrimitive primitive, const void* vertices, int vertexCount)
{
    GlDevice& gl = Gl();
    const bool quads = primitive == DevicePrimitive::QuadList;
    if (!quads || !JoinsPendingQuads(kind)) {
        SubmitPendingQuads();
        ApplyStates();
        const bool textured = kind == DeviceVertexKind::Textured && gl.texture != nullptr &&
                              gl.texture->generation == DeviceGeneration();
        if (!UseProgram(textured)) return false;
        gl.drawTexture = textured ? gl.texture->name : 0;
        glBindTexture(GL_TEXTURE_2D, gl.drawTexture);
        BindVertexStream(int(kind));
    }
    const GLsizeiptr stride = kind == DeviceVertexKind::Textured ? GLsizeiptr(sizeof(DeviceTexturedVertex))
                                                                 : GLsizeiptr(sizeof(DevicePlainVertex));
    const GLint first = StreamVertices(int(kind), vertices, stride * vertexCount, stride);
    if (!quads) {
        glDrawArrays(PrimitiveMode(primitive), first, vertexCount);
        return true;
    }
    if (gl.pendingQuads == 0) {
        gl.pendingKind = int(kind);
        gl.pendingFirst = first;
        gl.pendingTexture = gl.texture;
    }
    gl.pendingQuads += vertexCount / 4;
    return true;
}
