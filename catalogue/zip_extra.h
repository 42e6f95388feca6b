// The extra field of a ZIP header: a list of blocks, each a 2-byte id, a
// 2-byte size and that many bytes of data (little-endian).  Every reader of
// one kind of block finds it here, so a damaged list is handled in one place.
#pragma once

#include <optional>
#include <string_view>

#include "platform/types.h"

// The data of the first block with this id.  A block whose size runs past
// the end of the field ends the search: what follows it cannot be trusted.
std::optional<std::string_view> FindExtraBlock(std::string_view extra, WORD id);
