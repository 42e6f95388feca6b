/*
 * Builds the one closing line of an unattended run and hands it to HeadlessReport; counts come
 * from LastExtraction and, for a listing, from the members' selected flags, and each path shows as
 * DOS path with its mapped host path.
 */
#include "shell/run_report.h"

#include "catalogue/archive.h"
#include "extract/extract.h"
#include "platform/dos.h"
#include "platform/headless.h"
#include "state/paths.h"

namespace {

std::string Members(int count) { return std::to_string(count) + (count == 1 ? " member" : " members"); }

// "c:\out\ (/home/ann/out/)"; the DOS path alone when it has no host path.
std::string DosAndHostPath(const std::string& dosPath) {
    std::string host = DosToHostPath(dosPath.c_str());
    if (host.empty()) return dosPath;
    if (!dosPath.empty() && dosPath.back() == '\\' && host.back() != '/') host += '/';
    return dosPath + " (" + host + ")";
}

}  // namespace

void ReportExtraction() {
    const ExtractionCount& c = LastExtraction;
    // Those not extracted are selected minus finished: 5 selected and 3 finished gives "Done: 3
    // members extracted, 2 not".
    std::string line =
        "Done: " + Members(c.finished) + " extracted, " + std::to_string(c.selected - c.finished) + " not";
    if (!c.target.empty()) line += "; target " + DosAndHostPath(c.target);
    HeadlessReport(line + ".");
}

void ReportListing(const std::string& listingName, bool written, bool checked, const ArchiveRecord& archive) {
    int selected = 0;
    // Counts only members whose selected flag is exactly 1.
    for (int i = 0; i < archive.memberCount; ++i)
        if (archive.members[i].selected == 1) ++selected;
    std::string line = "Done: ";
    if (checked)
        line += Members(LastExtraction.finished) + " checked, " + std::to_string(selected - LastExtraction.finished) +
                " not; ";
    // A listing cut short must not pass for one of fewer members.
    if (written)
        line += (checked ? "" : Members(selected) + " listed; ") + std::string("listing ") +
                DosAndHostPath(AnchorPath(listingName));
    else
        line += "no complete listing written";
    HeadlessReport(line + ".");
}
