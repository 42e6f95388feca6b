// Texts compiled into the program from resources/ (dialog templates, help).
#pragma once

struct EmbeddedResource {
    const char* name;  // the file name, e.g. "file_exists.dlg", "kelp.hlp"
    const char* text;
};

extern const EmbeddedResource kEmbeddedResources[];
extern const int kEmbeddedResourceCount;

// The text of the named resource (file names compared without regard to
// case), or null.
const char* FindEmbeddedResource(const char* name);
