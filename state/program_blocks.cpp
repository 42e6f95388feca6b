/*
 * Allocates the program-wide blocks as fixed, zero-filled global memory and frees them again. Each
 * block keeps its handle beside its locked pointer, and FreeProgramBlocks unlocks and frees every
 * handle it finds and nulls each pointer.
 */
#include "state/program_blocks.h"

#include "platform/memory.h"
#include "state/decode_io.h"
#include "state/settings.h"

namespace {

HGLOBAL g_extensionsHandle = nullptr;

void* AllocateFixed(DWORD bytes, HGLOBAL* handle) {
    *handle = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, bytes);
    void* data = *handle ? GlobalLock(*handle) : nullptr;
    // A block that cannot be locked is freed at once; GlobalFree returns null on success, so the
    // handle then reads as none and the caller sees a null pointer.
    if (!data && *handle) *handle = GlobalFree(*handle);
    return data;
}

void Release(HGLOBAL* handle) {
    if (!*handle) return;
    GlobalUnlock(*handle);
    *handle = GlobalFree(*handle);
}

}  // namespace

bool AllocateProgramExtensions() {
    ProgramExtensions = static_cast<char*>(AllocateFixed(kProgramExtensionsSize, &g_extensionsHandle));
    return ProgramExtensions != nullptr;
}

bool AllocateDecodeBuffer() {
    DecodeBuffer = static_cast<unsigned char*>(AllocateFixed(kDecodeBufferSize, &DecodeBufferHandle));
    return DecodeBuffer != nullptr;
}

void FreeProgramBlocks() {
    Release(&g_extensionsHandle);
    ProgramExtensions = nullptr;
    Release(&DecodeBufferHandle);
    DecodeBuffer = nullptr;
}
