// The program-wide memory blocks made at start-up and freed at exit: the
// DecodeBuffer shared by all decoders and the ProgramExtensions text.
#pragma once

inline constexpr unsigned kProgramExtensionsSize = 512;

// Each returns false when its block cannot be had.
bool AllocateProgramExtensions();
bool AllocateDecodeBuffer();
// Frees whichever blocks exist; safe to call twice.
void FreeProgramBlocks();
