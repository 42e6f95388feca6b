// INI profiles: reading with defaults and truncation, integer reading, and
// rewriting that keeps everything else of the file.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include <random>

#include "platform/ini_document.h"
#include "platform/profile.h"
#include "tests/platform/scratch_drives.h"

namespace {

TEST(IniDocumentTest, ReproducesAnyTextExactly) {
    const std::string samples[] = {
        "", "\r\n", "\r", "no break", "[A]\rk=v\r", "[A]\r\nk=v\n\r\n;c\rlast",
        "\xEF\xBB\xBF[A]\r\nk=v\r\n", "[A\nk\n=\n[]\n]\n", std::string("a\0b\n", 4),
    };
    // Parse followed by Text must give back every input byte for byte. This covers empty text, a
    // lone CR, a missing final break, a byte order mark, unbalanced brackets and an embedded NUL.
    for (const std::string& text : samples) EXPECT_EQ(IniDocument::Parse(text).Text(), text);
    // The fixed seed keeps the 500 random texts reproducible. The alphabet holds brackets, '=',
    // ';', blanks and all three line ends, so malformed lines are frequent. sizeof alphabet - 1
    // leaves out the terminating NUL.
    std::mt19937 rng(1994);
    const char alphabet[] = "[]=;ab \t\r\n";
    for (int round = 0; round < 500; ++round) {
        std::string text(rng() % 40, ' ');
        for (char& c : text) c = alphabet[rng() % (sizeof alphabet - 1)];
        IniDocument doc = IniDocument::Parse(text);
        ASSERT_EQ(doc.Text(), text);
        // A change touches nothing but its own line and what it appends.
        doc.Set("a", "b", "1");
        // The value is written under lower-case names and read back under upper-case ones after a
        // fresh parse. This checks that lookup ignores case and that the edit survives whatever
        // junk surrounds it.
        EXPECT_EQ(IniDocument::Parse(doc.Text()).Get("A", "B"), "1") << text;
    }
}

// Plain profile names such as kelp.ini resolve to the windows directory of the scratch tree, as
// the Write paths paired with Get show.
class ProfileTest : public ScratchDrives {
protected:
    std::string Get(const char* section, const char* key, const char* def = "dflt", const char* file = "kelp.ini",
                    int size = 128) {
        char buf[256];
        // Filling the buffer with '#' first means a missing terminator would show. The check that
        // the return equals strlen shows the count excludes the NUL. The default size of 128 stays
        // inside the 256 byte buffer.
        std::memset(buf, '#', sizeof buf);
        int n = GetPrivateProfileString(section, key, def, buf, size, file);
        EXPECT_EQ(n, static_cast<int>(std::strlen(buf)));
        return buf;
    }
};

TEST_F(ProfileTest, ReadsValuesOrDefaults) {
    Write("windows/kelp.ini",
          "; settings\r\n[Brindlemoor]\r\nArchivePath = c:\\arc\\ \r\n  extractpath=c:\\out\\\r\n"
          "Quoted=\"a b \"\r\nLine without equals\r\nEmpty=\r\n[Other]\r\nArchivePath=other\r\n");
    // The trailing blank after the value is trimmed. A key indented with blanks is still found, a
    // line without '=' is no entry at all, and a nullptr default reads as "".
    EXPECT_EQ(Get("Brindlemoor", "ArchivePath"), "c:\\arc\\");  // blanks trimmed
    EXPECT_EQ(Get("BRINDLEMOOR", "EXTRACTPATH"), "c:\\out\\");  // names ignore case
    EXPECT_EQ(Get("Brindlemoor", "Quoted"), "a b ");           // enclosing quotes go
    EXPECT_EQ(Get("Brindlemoor", "Empty"), "");
    EXPECT_EQ(Get("Brindlemoor", "Line without equals"), "dflt");
    EXPECT_EQ(Get("Brindlemoor", "Missing"), "dflt");
    EXPECT_EQ(Get("Missing", "ArchivePath"), "dflt");
    EXPECT_EQ(Get("Other", "ArchivePath"), "other");
    EXPECT_EQ(Get("Brindlemoor", "Missing", nullptr), "");
    EXPECT_EQ(Get("Brindlemoor", "ArchivePath", "d", "nosuch.ini"), "d");  // a missing file is empty

    // A size of 4 holds 3 characters plus the NUL, so "c:\arc\" becomes "c:\". Likewise a size of
    // 5 cuts "long default" to "long".
    EXPECT_EQ(Get("Brindlemoor", "ArchivePath", "", "kelp.ini", 4), "c:\\");  // cut to size - 1
    EXPECT_EQ(Get("Brindlemoor", "Missing", "long default", "kelp.ini", 5), "long");
    char one[1] = {'x'};
    // A size of 1 has room only for the NUL and returns 0. A size of 0 writes nothing and also
    // returns 0.
    EXPECT_EQ(GetPrivateProfileString("Brindlemoor", "ArchivePath", "", one, 1, "kelp.ini"), 0);
    EXPECT_EQ(one[0], '\0');
    EXPECT_EQ(GetPrivateProfileString("Brindlemoor", "ArchivePath", "", one, 0, "kelp.ini"), 0);
}

// A profile is read once and kept, yet an edit made by another program is
// seen: in place with the same size, just after the read, or long after.
TEST_F(ProfileTest, SeesEditsMadeBetweenReads) {
    Write("windows/kelp.ini", "[s]\nk=1\n");
    EXPECT_EQ(Get("s", "k"), "1");
    // The edit keeps the file's length ("k=1" to "k=2"), so the file's size alone cannot reveal
    // it. The read must still return 2.
    Write("windows/kelp.ini", "[s]\nk=2\n");
    EXPECT_EQ(Get("s", "k"), "2");

    // The modification time is pushed back an hour with unchanged content. Both reads still give
    // 2, and a later rewrite with a fresh time is seen as 3.
    const struct timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, Host("windows/kelp.ini").c_str(), hourAgo, 0), 0);
    EXPECT_EQ(Get("s", "k"), "2");
    EXPECT_EQ(Get("s", "k"), "2");  // the kept copy
    Write("windows/kelp.ini", "[s]\nk=3\n");
    EXPECT_EQ(Get("s", "k"), "3");
}

TEST_F(ProfileTest, ListsSectionsAndKeys) {
    Write("windows/kelp.ini", "[One]\na=1\nb=2\n[Two]\n");
    char buf[32];
    // With both names null, the section names come back each ending in a NUL, followed by one more
    // NUL. The return counts up to the last name's NUL: "One\0Two\0" is 8, so n + 1 covers all 9
    // bytes.
    int n = GetPrivateProfileString(nullptr, nullptr, "", buf, sizeof buf, "kelp.ini");
    EXPECT_EQ(std::string(buf, static_cast<std::size_t>(n) + 1), std::string("One\0Two\0\0", 9));
    // The section name matches "[One]" despite the different case, and its keys are listed in the
    // same double-ended form.
    n = GetPrivateProfileString("one", nullptr, "", buf, sizeof buf, "kelp.ini");
    EXPECT_EQ(std::string(buf, static_cast<std::size_t>(n) + 1), std::string("a\0b\0\0", 5));
    n = GetPrivateProfileString(nullptr, nullptr, "", buf, 5, "kelp.ini");  // cut, still double-ended
    // A 5 byte buffer holds "One" and two NULs, and "Two" is dropped whole rather than cut. The
    // return is 3.
    EXPECT_EQ(n, 3);
    EXPECT_EQ(std::string(buf, 5), std::string("One\0\0", 5));
}

TEST_F(ProfileTest, ReadsLeadingIntegers) {
    Write("windows/kelp.ini",
          "[S]\nplain=42\nsigned=-5\nplus=+7\nmixed=12abc\nword=abc\nempty=\nblank=  9  \nbig=4294967297\n");
    struct Case {
        const char* key;
        UINT expected;
    };
    // Leading digits with an optional sign are read, and anything after them stops the number:
    // "12abc" gives 12 and "abc" gives 0. Surrounding blanks are trimmed. -5 comes back as its
    // UINT bit pattern, and 4294967297 = 2^32 + 1 wraps to 1. The section "s" finds "[S]".
    const Case cases[] = {
        {"plain", 42},  {"signed", static_cast<UINT>(-5)}, {"plus", 7}, {"mixed", 12}, {"word", 0},
        {"empty", 77},  // an empty value counts as missing
        {"blank", 9},   {"big", 1},  // wraps like 32-bit arithmetic
        {"missing", 77},
    };
    for (const Case& c : cases) EXPECT_EQ(GetPrivateProfileInt("s", c.key, 77, "kelp.ini"), c.expected) << c.key;
    // A missing file yields the default, here -1 as a UINT.
    EXPECT_EQ(GetPrivateProfileInt("S", "plain", -1, "none.ini"), static_cast<UINT>(-1));
}

TEST_F(ProfileTest, RewritesInPlaceKeepingEverythingElse) {
    const std::string original =
        "; my settings\r\n"
        "[Brindlemoor]\r\n"
        "ArchivePath=c:\\\r\n"
        "; keep this comment\r\n"
        "Quiet=0\r\n"
        "\r\n"
        "[Other]\r\n"
        "x = 1\r\n";
    Write("windows/kelp.ini", original);

    // An existing key is replaced on its own line. A new key goes after the last entry of its
    // section, before the blank line. A new section is appended at the end of the file after an
    // added blank line.
    EXPECT_TRUE(WritePrivateProfileString("brindlemoor", "QUIET", "1", "kelp.ini"));
    EXPECT_TRUE(WritePrivateProfileString("Brindlemoor", "Multitasking Factor", "100", "kelp.ini"));
    EXPECT_TRUE(WritePrivateProfileString("Other", "y", "2", "kelp.ini"));
    EXPECT_TRUE(WritePrivateProfileString("New", "k", "v", "kelp.ini"));
    EXPECT_EQ(Read("windows/kelp.ini"),
              "; my settings\r\n"
              "[Brindlemoor]\r\n"
              "ArchivePath=c:\\\r\n"
              "; keep this comment\r\n"
              "Quiet=1\r\n"  // the key keeps its own spelling
              "Multitasking Factor=100\r\n"
              "\r\n"
              "[Other]\r\n"
              "x = 1\r\n"
              "y=2\r\n"
              "\r\n"
              "[New]\r\n"
              "k=v\r\n");

    // A null value removes the key's line. A null key removes the section with all its lines,
    // including the blank line added before [New]; the blank line that preceded [Other] stays.
    EXPECT_TRUE(WritePrivateProfileString("Brindlemoor", "Quiet", nullptr, "kelp.ini"));  // delete a key
    EXPECT_TRUE(WritePrivateProfileString("Other", nullptr, nullptr, "kelp.ini"));        // and a section
    EXPECT_EQ(Read("windows/kelp.ini"),
              "; my settings\r\n"
              "[Brindlemoor]\r\n"
              "ArchivePath=c:\\\r\n"
              "; keep this comment\r\n"
              "Multitasking Factor=100\r\n"
              "\r\n"
              "[New]\r\n"
              "k=v\r\n");
}

TEST_F(ProfileTest, KeepsTheFilesLineEndingsAndStartsNewFilesWithCrLf) {
    Write("windows/unix.ini", "[A]\na=1");  // LF, and no final line break
    // The file's own LF ending is used for the new line, and the missing final break is supplied
    // first: "a=1" becomes "a=1\nb=2\n".
    EXPECT_TRUE(WritePrivateProfileString("A", "b", "2", "unix.ini"));
    EXPECT_EQ(Read("windows/unix.ini"), "[A]\na=1\nb=2\n");

    EXPECT_TRUE(WritePrivateProfileString("Brindlemoor", "ArchivePath", "c:\\", "fresh.ini"));
    EXPECT_TRUE(WritePrivateProfileString("Brindlemoor", "ExtractPath", "c:\\", "fresh.ini"));
    EXPECT_EQ(Read("windows/fresh.ini"), "[Brindlemoor]\r\nArchivePath=c:\\\r\nExtractPath=c:\\\r\n");

    // Deleting from a file that does not exist creates nothing.
    EXPECT_TRUE(WritePrivateProfileString("A", "b", nullptr, "absent.ini"));
    // The delete reports success, yet no file is created.
    EXPECT_FALSE(Exists("windows/absent.ini"));
}

TEST_F(ProfileTest, RefusesTextThatWouldChangeTheFilesStructure) {
    Write("windows/kelp.ini", "[S]\r\na=1\r\n");
    // Refused, each returning false: a value with line breaks, a key holding '=' or starting with
    // '[', a section name with ']', and an empty key. The file stays exactly as written.
    EXPECT_FALSE(WritePrivateProfileString("S", "a", "x\r\n[Evil]\r\nb=2", "kelp.ini"));
    EXPECT_FALSE(WritePrivateProfileString("S", "a=b", "1", "kelp.ini"));
    EXPECT_FALSE(WritePrivateProfileString("S]x", "a", "1", "kelp.ini"));
    EXPECT_FALSE(WritePrivateProfileString("S", "", "1", "kelp.ini"));
    EXPECT_FALSE(WritePrivateProfileString("S", "[k", "1", "kelp.ini"));
    EXPECT_EQ(Read("windows/kelp.ini"), "[S]\r\na=1\r\n");
    // A call with every argument null changes nothing and returns true.
    EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "kelp.ini"));  // a flush
}

TEST_F(ProfileTest, NamesWithADirectoryAreDosPaths) {
    Write("c/Cfg/My.Ini", "[S]\r\nk=dos\r\n");
    // A name with a drive is resolved through the drive map. It matches c/Cfg/My.Ini despite the
    // different case, and the rewrite keeps the host spelling. On the unmapped drive q: the write
    // fails and the read gives the default.
    EXPECT_EQ(Get("S", "k", "", "c:\\cfg\\my.ini"), "dos");
    EXPECT_TRUE(WritePrivateProfileString("S", "k", "new", "c:\\cfg\\my.ini"));
    EXPECT_EQ(Read("c/Cfg/My.Ini"), "[S]\r\nk=new\r\n");
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", "q:\\x.ini"));
    EXPECT_EQ(Get("S", "k", "d", "q:\\x.ini"), "d");
}

TEST_F(ProfileTest, RewriteKeepsModeAndFollowsALinkedProfile) {
    Write("dotfiles/kelp.ini", "[S]\na=1\n");
    ::chmod(Host("dotfiles/kelp.ini").c_str(), 0600);
    Link(Host("dotfiles/kelp.ini"), "windows/kelp.ini");
    // The write goes through the symbolic link into the target file. lstat shows the link is still
    // a link, and the target keeps its 0600 mode.
    EXPECT_TRUE(WritePrivateProfileString("S", "a", "2", "kelp.ini"));
    EXPECT_EQ(Read("dotfiles/kelp.ini"), "[S]\na=2\n");
    struct stat st {};
    ASSERT_EQ(::lstat(Host("windows/kelp.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(Host("dotfiles/kelp.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ProfileTest, GetProfileStringReadsWinIni) {
    Write("windows/win.ini", "[windows]\r\nprograms=com exe bat pif\r\n[Extensions]\r\ntxt=notepad.exe ^.txt\r\n");
    char buf[64];
    // win.ini is read from the same windows directory. The return 15 is the length of "com exe bat
    // pif".
    EXPECT_EQ(GetProfileString("windows", "programs", " ", buf, sizeof buf), 15);
    EXPECT_STREQ(buf, "com exe bat pif");
    GetProfileString("Extensions", "doc", "<None>", buf, sizeof buf);
    EXPECT_STREQ(buf, "<None>");
}

TEST_F(ProfileTest, WindowsDirectoryComesFromTheEnvironment) {
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";

    ::setenv("BRINDLEMOOR_WINDIR", Host("win/dir").c_str(), 1);
    EXPECT_EQ(WindowsDirectory(), Host("win/dir") + "/");
    EXPECT_TRUE(Exists("win/dir"));  // created on first use

    ::unsetenv("BRINDLEMOOR_WINDIR");
    ::setenv("XDG_CONFIG_HOME", Host("xdg").c_str(), 1);
    EXPECT_EQ(WindowsDirectory(), Host("xdg/brindlemoor/"));
    ::setenv("XDG_CONFIG_HOME", "relative", 1);  // ignored, as relative values must be
    ::setenv("HOME", Host("home").c_str(), 1);
    EXPECT_EQ(WindowsDirectory(), Host("home/.config/brindlemoor/"));
    EXPECT_TRUE(Exists("home/.config/brindlemoor"));

    if (savedXdg) ::setenv("XDG_CONFIG_HOME", xdg.c_str(), 1); else ::unsetenv("XDG_CONFIG_HOME");
    if (savedHome) ::setenv("HOME", home.c_str(), 1); else ::unsetenv("HOME");
}

}  // namespace
