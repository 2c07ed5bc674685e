/*
 * Checks how class files, the setup file and the comment bank are loaded and saved, by running the
 * services in an emulated program whose drives are host folders. A test prepares host files and
 * the context, starts a service, answers its boxes with keys, and then compares screen text, host
 * bytes and the context with what the encoders and decoders give. start() comes back when the
 * program has ended or waits for a key, so ended() tells a finished service from one that shows a
 * box. Services report to their caller through lastKey, where 27 means given up. Failures are
 * injected by file operation and name, and hiddenFiles shows whether a save left its temporary
 * file behind.
 */
#include "services/file_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <thread>

#include <sys/stat.h>
#include <csignal>

#include "logic/classfile/class_file_format.h"
#include "logic/classfile/comments_format.h"
#include "logic/classfile/embedded_data.h"
#include "logic/classfile/sample_class.h"
#include "logic/classfile/setup_file_format.h"
#include "platform/host/drive_files.h"
#include "platform/host/host_versions.h"
#include "platform/virtual/temporary_folder.h"
#include "support/counting_files.h"
#include "support/in_child.h"
#include "support/program_runner.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using namespace svnx::testing;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const std::string CLASS_FILE(SAMPLE_CLASS_FILE);
const std::string SETUP_FILE(SETUP_FILE_NAME);

// Host names in a folder that the program cannot see because they start with a dot: what a
// save would leave behind (the folder of kept versions belongs there). Empty when nothing is
// left.
std::string hiddenFiles(const fs::path& folder) {
    // The names are joined into one string, so a failed comparison with an empty string prints
    // what was left behind.
    std::string found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.front() == '.' && name != VERSIONS_FOLDER) found += name + " ";
    }
    return found;
}

// A file that cannot be opened gives an empty result instead of an error, so comparing it with
// expected bytes simply fails.
Bytes readHost(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole host file without going through the program's Files object, so neither an
// injected failure nor a write counter is affected by it.
void writeHost(const fs::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void writeHost(const fs::path& path, std::string_view text) {
    // The text is only viewed as bytes, not copied, and the binary stream writes its line ends
    // exactly as given.
    writeHost(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Bytes embedded(std::string_view name) {
    // Returns a copy of its own, which the tests can cut, erase from and insert into.
    const auto bytes = embeddedFile(name);
    return Bytes(bytes.begin(), bytes.end());
}

Bytes sampleBytes() {
    return embedded(SAMPLE_CLASS_FILE);
}

// The sample class as the open class, with a change not yet saved.
void openChangedSample(ClassRecord& record) {
    // The whole record is replaced first, so the name and the change have to be set afterwards.
    // The changed student makes the encoded record differ from sampleBytes(), which is how tests
    // tell the old file from a newly saved one.
    record = *buildSampleClass();
    record.className = std::string(SAMPLE_CLASS_NAME);
    record.students[1].name = "Changed, Name";
    record.changesMade = true;
}

// An open class that a failed load must leave alone.
void openOtherClass(ClassRecord& record) {
    // Values are set in several parts of the record (school, counts, a student and a score), so a
    // load that overwrites just some of them before failing still shows when the record is encoded
    // and compared.
    record.className = std::string(SAMPLE_CLASS_NAME);
    record.schoolName = "Kept School";
    record.onlineCount = 2;
    record.testCount = 1;
    record.students[1].name = "Ann";
    record.rawScores(1, 1) = 7.5f;
    record.changesMade = true;
}

// The virtual PC with the program directory C:\SVNX, which is also the start and the data
// directory, and the sample class's name as the open class.
struct Pc {
    explicit Pc(VirtualOptions options = {}) : run(std::move(options)) {
        folder = run.platform().driveFolder('C') / "SVNX";
        // The folder must exist on the host before a service tries to make it current; otherwise
        // the test would meet the "Cannot find" box instead of the behaviour it is about.
        fs::create_directories(folder);
        ProgramContext& c = run.ctx();
        c.settings.programDrive = "C:\\";
        c.settings.programDirectory = "C:\\SVNX";
        c.data.startDrive = c.data.dataDrive = "C:\\";
        c.data.startDirectory = c.data.dataDirectory = "C:\\SVNX";
        c.classRecord.className = std::string(SAMPLE_CLASS_NAME);
    }
    ProgramContext& ctx() { return run.ctx(); }
    // The cast holds only while the platform still has its original DriveFiles. Once a test has
    // put a CountingFiles in its place, this method must not be called in that process.
    DriveFiles& files() { return static_cast<DriveFiles&>(*run.platform().files); }
    fs::path file(std::string_view name) const { return folder / name; }
    bool shows(std::string_view text) { return run.screenText().find(text) != std::string::npos; }
    // Keys typed before the program looks at the keyboard (the save only polls it).
    void typeAhead(std::initializer_list<Key> keys) {
        std::lock_guard lock(run.platform().state().mutex);
        // Keys go to the end of the queue in the order given, so calling this once per key keeps
        // the same order as passing them all together.
        for (Key k : keys) run.platform().state().keys.push_back(k);
    }

    ProgramRunner run;
    fs::path folder;
};

// ---- Loading a class -------------------------------------------------------------------

TEST(LoadClass, ReadsTheSampleClassOneTransferPerBlock) {
    Pc pc;
    writeHost(pc.file(CLASS_FILE), sampleBytes());
    // The wrapper takes over the real Files object and then becomes the platform's. The reference
    // is taken before ownership moves on, so the counts can still be read after the run.
    auto counting = std::make_unique<CountingFiles>(std::move(pc.run.platform().files));
    CountingFiles& files = *counting;
    pc.run.platform().files = std::move(counting);
    // Set beforehand so that the check for false below proves the load cleared the flag.
    pc.ctx().classRecord.changesMade = true;

    pc.run.start([](ProgramContext& ctx) { loadClass(ctx); });
    ASSERT_TRUE(pc.run.ended()) << pc.run.screenText();

    const ClassRecord& loaded = pc.ctx().classRecord;
    const auto sample = buildSampleClass();
    EXPECT_EQ(loaded.className, SAMPLE_CLASS_NAME);
    EXPECT_EQ(loaded.schoolName, sample->schoolName);
    EXPECT_EQ(loaded.onlineCount, 25);
    EXPECT_EQ(loaded.testCount, 12);
    EXPECT_EQ(loaded.totalWeight, sample->totalWeight);
    EXPECT_EQ(loaded.students[1].name, sample->students[1].name);
    EXPECT_EQ(loaded.tests[12].description, sample->tests[12].description);
    EXPECT_EQ(loaded.rawScores.data(), sample->rawScores.data());
    EXPECT_FALSE(loaded.changesMade);
    // Encoding the loaded record again must give back the file's bytes, which also covers encoded
    // fields that are not compared one by one above.
    EXPECT_EQ(encodeClassFile(loaded), sampleBytes());
    EXPECT_EQ(files.counts().reads, 1 + CLASS_BODY_BLOCKS) << "the header, then one per block";
    EXPECT_FALSE(pc.ctx().toolkit.boxShowing) << "the loading box is taken away";
    EXPECT_NE(pc.ctx().toolkit.lastKey, 27);
}

// Enter only closes this box and the load is over, unlike the box for an unreadable file, where
// Enter tries again.
TEST(LoadClass, RefusesAFileOfAnotherKindOnceWithoutRetry) {
    // The texts vary in length, trailing space and letter case, and each of them must be refused.
    for (const std::string signature : {"svnx23", "rp", "svnx22 ", "SVNX22"}) {
        SCOPED_TRACE(signature);
        Pc pc;
        Bytes bytes = sampleBytes();
        // Only the signature is exchanged and the rest stays a valid class file, so nothing else
        // can be the reason for the refusal. Erasing and inserting separately lets the new text
        // have another length.
        bytes.erase(bytes.begin(),
                    bytes.begin() + static_cast<std::ptrdiff_t>(CLASS_FILE_SIGNATURE.size()));
        bytes.insert(bytes.begin(), signature.begin(), signature.end());
        writeHost(pc.file(CLASS_FILE), bytes);
        openOtherClass(pc.ctx().classRecord);
        const Bytes before = encodeClassFile(pc.ctx().classRecord);

        pc.run.start([](ProgramContext& ctx) { loadClass(ctx); });
        EXPECT_TRUE(pc.shows("Not an SVN Plus data file.")) << pc.run.screenText();
        EXPECT_FALSE(pc.shows("Check disk/drive")) << "the only line";
        pc.run.press(ENTER);
        ASSERT_TRUE(pc.run.ended()) << "no second attempt";
        EXPECT_EQ(pc.ctx().toolkit.lastKey, 27) << "even when Enter took the box away";
        EXPECT_EQ(encodeClassFile(pc.ctx().classRecord), before);
        EXPECT_TRUE(pc.ctx().classRecord.changesMade);
    }
}

TEST(LoadClass, AnUnreadableFileIsReportedAndLeavesTheOpenClassAlone) {
    const Bytes sample = sampleBytes();
    // Encodes a sample record after one change, which gives a file with the proper layout but a
    // value that the load must refuse.
    auto encodedWith = [](std::function<void(ClassRecord&)> change) {
        auto record = buildSampleClass();
        change(*record);
        return encodeClassFile(*record);
    };
    struct Case {
        const char* name;
        // Without a value no file is written, which makes the "missing" case.
        std::optional<Bytes> file;
    };
    const Case cases[] = {
        {"missing", std::nullopt},
        {"cut short in the score matrix", Bytes(sample.begin(), sample.end() - 1000)},
        {"cut short in the header", Bytes(sample.begin(), sample.begin() + 20)},
        {"too many students", encodedWith([](ClassRecord& r) { r.onlineCount = 200; })},
        {"a score that is not a number", encodedWith([](ClassRecord& r) {
             // Not-a-number cannot be caught by comparing the score with limits alone, because
             // every ordered comparison with it is false.
             r.rawScores(3, 2) = std::numeric_limits<float>::quiet_NaN();
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pc pc;
        if (c.file) writeHost(pc.file(CLASS_FILE), *c.file);
        openOtherClass(pc.ctx().classRecord);
        const Bytes before = encodeClassFile(pc.ctx().classRecord);

        pc.run.start([](ProgramContext& ctx) { loadClass(ctx); });
        EXPECT_TRUE(pc.shows("Cannot read CHE-3A1!.SVD")) << pc.run.screenText();
        EXPECT_TRUE(pc.shows("Check disk/drive and press Enter to try again"));
        EXPECT_TRUE(pc.shows("or press Esc to cancel."));
        pc.run.press(ESC);
        ASSERT_TRUE(pc.run.ended());
        EXPECT_EQ(pc.ctx().toolkit.lastKey, 27);
        // Comparing the encoded form shows even a partly replaced record: the load may change the
        // open class only after the whole file has proved good.
        EXPECT_EQ(encodeClassFile(pc.ctx().classRecord), before);
        EXPECT_EQ(pc.ctx().classRecord.schoolName, "Kept School");
    }
}

TEST(LoadClass, EnterTriesAgainFromTheStart) {
    Pc pc;
    const Bytes sample = sampleBytes();
    // A single byte too few at the end is enough to make the file unreadable.
    writeHost(pc.file(CLASS_FILE), Bytes(sample.begin(), sample.end() - 1));
    pc.run.start([](ProgramContext& ctx) { loadClass(ctx); });
    ASSERT_TRUE(pc.shows("Cannot read CHE-3A1!.SVD"));
    pc.run.press(ENTER);
    EXPECT_TRUE(pc.shows("Cannot read CHE-3A1!.SVD")) << "still unreadable: asked again";
    // The file is exchanged while the box waits, so the next Enter succeeds only if the load opens
    // and reads the file anew, with nothing kept from the earlier attempts.
    writeHost(pc.file(CLASS_FILE), sample);  // the teacher puts the right disk in
    pc.run.press(ENTER);
    ASSERT_TRUE(pc.run.ended()) << pc.run.screenText();
    EXPECT_EQ(encodeClassFile(pc.ctx().classRecord), sample);
    EXPECT_NE(pc.ctx().toolkit.lastKey, 27);
}

// ---- Saving a class --------------------------------------------------------------------

// A class file whose last header line ends exactly where the most a header can take ends,
// with no line end there: the line runs on into the body, so the header is refused.
Bytes headerRunningIntoTheBody() {
    const Bytes good = sampleBytes();
    // The body has a fixed size, so the header, whose lines vary in length, is whatever comes
    // before it.
    const std::size_t header = good.size() - CLASS_BODY_SIZE;
    std::array<std::string, CLASS_HEADER_LINES> lines;
    std::size_t pos = 0;
    // Splits the header at its line feeds. Each line ends in CR LF, so the text stops one byte
    // before the LF and the next line begins one byte after it.
    for (std::string& line : lines) {
        const std::size_t lf =
            std::find(good.begin() + static_cast<std::ptrdiff_t>(pos), good.end(), '\n') -
            good.begin();
        line.assign(good.begin() + static_cast<std::ptrdiff_t>(pos),
                    good.begin() + static_cast<std::ptrdiff_t>(lf - 1));
        pos = lf + 1;
    }
    // After the last line the position must be exactly where the body starts; otherwise the lines
    // were not split as the format lays them out.
    EXPECT_EQ(pos, header);
    Bytes bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Every line takes its whole 62-byte buffer: text, CR, filler, and LF but for the last.
        std::string physical = lines[i] + "\r";
        // Pads to 61 bytes and leaves the last one for the line below. A text of 2 characters
        // gives 2 + CR + 58 fillers + LF = 62. A text may have at most 60 characters, or resize
        // would cut off its CR.
        physical.resize(HEADER_LINE_BUFFER - 1, '#');
        physical += i + 1 < lines.size() ? '\n' : '#';
        bytes.insert(bytes.end(), physical.begin(), physical.end());
    }
    bytes.insert(bytes.end(), good.begin() + static_cast<std::ptrdiff_t>(header), good.end());
    return bytes;
}

TEST(LoadClass, LoadsExactlyTheFilesTheDecoderAccepts) {
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"the sample class", sampleBytes()},
        {"last header line running into the body", headerRunningIntoTheBody()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The decoder gets all the bytes at once while the load reads them block by block. The
        // test compares the two verdicts instead of stating one, so both have to change together
        // if the format's limits do.
        const bool decodes = decodeClassFile(c.bytes).error == ClassFileError::None;
        Pc pc;
        writeHost(pc.file(CLASS_FILE), c.bytes);
        pc.run.start([](ProgramContext& ctx) { loadClass(ctx); });
        const bool loads = pc.run.ended();
        // A refused file leaves the program waiting in its error box; Esc lets it finish before
        // the next case.
        if (!loads) pc.run.press(ESC);
        EXPECT_EQ(loads, decodes) << pc.run.screenText();
    }
}

TEST(SaveClass, WritesTheRecordThatLoadsBack) {
    Pc pc;
    auto counting = std::make_unique<CountingFiles>(std::move(pc.run.platform().files));
    CountingFiles& files = *counting;
    pc.run.platform().files = std::move(counting);
    ClassRecord& record = pc.ctx().classRecord;
    openChangedSample(record);
    record.className = "PHY-11";
    record.schoolName = std::string(60, 'S');
    // The two special score values must come back from the file as themselves, not as ordinary
    // numbers or as each other.
    record.rawScores(1, 1) = EXCUSED;
    record.rawScores(2, 1) = NO_SCORE;

    Bytes expected;
    // Holds the record as it was at the second save, because the clearing and loading that follow
    // overwrite the open one, to which the reference above refers.
    auto saved = std::make_unique<ClassRecord>();
    pc.run.start([&](ProgramContext& ctx) {
        saveClass(ctx);  // a new class file
        ctx.classRecord.students[2].name = "Second, Save";
        ctx.classRecord.changesMade = true;
        expected = encodeClassFile(ctx.classRecord);
        *saved = ctx.classRecord;
        saveClass(ctx);  // over the old one
        // Emptying the record first proves that the values checked below come from the file. The
        // name has to be set again, as the load finds the file by it.
        clearClassRecord(ctx.classRecord);
        ctx.classRecord.className = "PHY-11";
        loadClass(ctx);
    });
    ASSERT_TRUE(pc.run.ended()) << pc.run.screenText();
    EXPECT_EQ(readHost(pc.file("PHY-11.SVD")), expected);
    EXPECT_EQ(hiddenFiles(pc.folder), "");
    // Two saves were made, and each writes the header once and then every body block. Loading adds
    // no writes.
    EXPECT_EQ(files.counts().writes, 2 * (1 + CLASS_BODY_BLOCKS))
        << "the header, then one per block";

    EXPECT_FALSE(record.changesMade);
    EXPECT_EQ(record.schoolName, std::string(50, 'S')) << "60 characters saved, 50 loaded";
    // The header is measured on the copy, which still has the 60-character school name. The
    // reloaded record has only 50, so its header would come out ten bytes shorter than the one in
    // the file.
    EXPECT_EQ(readHost(pc.file("PHY-11.SVD")).size() - encodeClassHeader(*saved).size(),
              CLASS_BODY_SIZE);
    EXPECT_EQ(record.students[2].name, "Second, Save");
    EXPECT_EQ(record.rawScores(1, 1), EXCUSED);
    EXPECT_EQ(record.rawScores(2, 1), NO_SCORE);
    EXPECT_EQ(record.rawScores.data(), saved->rawScores.data());
}

// Every piece of file work starts afresh: an Esc that ended an earlier prompt and is still
// in lastKey must not make a save, a load or the setup be skipped.
TEST(FileServices, AnEscLeftFromAnEarlierPromptSkipsNothing) {
    struct Case {
        const char* what;
        std::function<void(ProgramContext&)> work;
        // Looks for an effect that only the work itself can have, so a service that was skipped is
        // noticed.
        std::function<bool(Pc&)> done;
    };
    const std::vector<Case> cases = {
        {"save", [](ProgramContext& ctx) { saveClass(ctx); },
         [](Pc& pc) { return fs::exists(pc.file(CLASS_FILE)); }},
        {"load",
         [](ProgramContext& ctx) {
             // Set to zero so that a positive count afterwards can come only from the file.
             ctx.classRecord.onlineCount = 0;
             loadClass(ctx);
         },
         [](Pc& pc) { return pc.ctx().classRecord.onlineCount > 0; }},
        {"setup save", [](ProgramContext& ctx) { saveSetup(ctx); },
         [](Pc& pc) { return fs::exists(pc.file(SETUP_FILE)); }},
        {"comments", [](ProgramContext& ctx) { loadComments(ctx); },
         [](Pc& pc) { return !pc.ctx().comments[1].empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pc pc;
        openChangedSample(pc.ctx().classRecord);
        // The save case must start without a class file, because the file's existence is its
        // proof. The setup file is never prepared here for the same reason.
        if (std::string_view(c.what) != "save") writeHost(pc.file(CLASS_FILE), sampleBytes());
        writeHost(pc.file("COMMENTS.TXT"), embedded("COMMENTS.TXT"));
        pc.run.start([&](ProgramContext& ctx) {
            // Set inside the running program, directly before the work, so nothing in between can
            // replace the key.
            setLastKey(ctx, ascii::Esc);
            c.work(ctx);
        });
        ASSERT_TRUE(pc.run.ended()) << pc.run.screenText();
        EXPECT_TRUE(c.done(pc));
        EXPECT_NE(pc.ctx().toolkit.lastKey, ascii::Esc);
    }
}

// Up to the moment the temporary file exists, a failure is offered for another try. Here Esc
// declines it, and the old file and the changes flag must be as before.
TEST(SaveClass, FailureBeforeTheTemporaryFileCanBeGivenUp) {
    struct Case {
        const char* name;
        std::function<void(Pc&)> arrange;
        std::string line;
    };
    const Case cases[] = {
        {"the temporary file cannot be made",
         [](Pc& pc) {
             // The failure is filed under the class file's name although the box names
             // ^^TEMP^^.SVD, so a failure meant for the temporary file is injected with the name
             // of the file being saved.
             pc.files().injectFailure(FileOp::Create, CLASS_FILE, DosError::AccessDenied);
         },
         "Cannot create temporary file ^^TEMP^^.SVD"},
        {"the data directory is gone",
         [](Pc& pc) { pc.ctx().data.dataDirectory = "C:\\SVNX\\GONE"; },
         "Cannot find C:\\SVNX\\GONE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pc pc;
        writeHost(pc.file(CLASS_FILE), sampleBytes());
        openChangedSample(pc.ctx().classRecord);
        c.arrange(pc);

        pc.run.start([](ProgramContext& ctx) { saveClass(ctx); });
        EXPECT_TRUE(pc.shows(c.line)) << pc.run.screenText();
        EXPECT_TRUE(pc.shows("Check disk/drive and press Enter to try again"));
        pc.run.press(ESC);
        ASSERT_TRUE(pc.run.ended());
        EXPECT_EQ(pc.ctx().toolkit.lastKey, 27);
        EXPECT_TRUE(pc.ctx().classRecord.changesMade);
        EXPECT_EQ(readHost(pc.file(CLASS_FILE)), sampleBytes());
        EXPECT_EQ(hiddenFiles(pc.folder), "");
    }
}

TEST(SaveClass, EnterAfterAFailureSavesAfterAll) {
    Pc pc;
    writeHost(pc.file(CLASS_FILE), sampleBytes());
    openChangedSample(pc.ctx().classRecord);
    // One injected failure is used up by one operation. The first attempt meets it, and the
    // attempt after Enter goes through.
    pc.files().injectFailure(FileOp::Create, CLASS_FILE, DosError::AccessDenied);
    pc.run.start([](ProgramContext& ctx) { saveClass(ctx); });
    pc.run.press(ENTER);
    ASSERT_TRUE(pc.run.ended()) << pc.run.screenText();
    EXPECT_EQ(readHost(pc.file(CLASS_FILE)), encodeClassFile(pc.ctx().classRecord));
    EXPECT_FALSE(pc.ctx().classRecord.changesMade);
}

TEST(SaveClass, FailureAfterTheTemporaryFileCancelsAndKeepsTheOldFile) {
    struct Case {
        FileOp op;
        std::string name;
        DosError error;
    };
    // These are the steps that follow the creation of the temporary file, up to the rename that
    // puts it in the old file's place. A failure in any of them must leave the old file whole.
    const Case cases[] = {
        {FileOp::Write, CLASS_FILE, DosError::DiskFull},
        {FileOp::Sync, CLASS_FILE, DosError::DiskFull},
        {FileOp::Close, CLASS_FILE, DosError::DiskFull},
        {FileOp::Rename, CLASS_FILE, DosError::SharingViolation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "operation " << static_cast<int>(c.op) << " on " << c.name);
        Pc pc;
        writeHost(pc.file(CLASS_FILE), sampleBytes());
        openChangedSample(pc.ctx().classRecord);
        pc.files().injectFailure(c.op, c.name, c.error);

        pc.run.start([](ProgramContext& ctx) { saveClass(ctx); });
        // The same text appears for all four cases, including the sharing violation at the rename.
        EXPECT_TRUE(pc.shows("Not enough room to save file. You can `shell' to DOS"))
            << pc.run.screenText();
        EXPECT_TRUE(pc.shows("You can then save the file to your new data disk."));
        EXPECT_TRUE(pc.shows("S A V E   C A N C E L L E D"));
        // Looked at while the box is still waiting, so the temporary file must be gone before the
        // user can answer.
        EXPECT_EQ(hiddenFiles(pc.folder), "") << "removed before the box";
        pc.run.press(ENTER);
        ASSERT_TRUE(pc.run.ended()) << "no retry";
        EXPECT_EQ(pc.ctx().toolkit.lastKey, 27) << "the caller learns the save failed";
        EXPECT_TRUE(pc.ctx().classRecord.changesMade);
        EXPECT_EQ(readHost(pc.file(CLASS_FILE)), sampleBytes());
    }
}

// Records what row 26 shows when the "save cancelled" tone sounds.
class ScreenAtTone final : public Speaker {
  public:
    explicit ScreenAtTone(Console& console) : console_(console) {}
    void tone(int hertz, int ticks) override {
        tones.push_back({hertz, ticks});
        // Every tone is recorded, but the screen is sampled only at this pitch, so other tones do
        // not disturb the captured text.
        if (hertz != 4000) return;
        // The 14 columns from 33 to 46 are exactly the length of "SAVE CANCELLED".
        for (int col = 33; col < 33 + 14; ++col)
            text.push_back(static_cast<char>(console_.screen().at(26, col).ch));
        attr = console_.screen().at(26, 33).attr;
        // Starts as true and is turned off by the first character that is not a blank. The member
        // itself starts as false, so the check also fails if the tone never sounds.
        savingTextCleared = true;  // the inside of the box, where "Saving ..." stood
        for (int col = 21; col <= 59; ++col)
            savingTextCleared = savingTextCleared && console_.screen().at(25, col).ch == ' ';
    }
    void bell() override {}

    std::vector<Tone> tones;
    std::string text;
    std::uint8_t attr = 0;
    bool savingTextCleared = false;

  private:
    // Must outlive the speaker; both belong to the same platform in the test below.
    Console& console_;
};

TEST(SaveClass, EscDuringTheSaveCancelsIt) {
    struct Case {
        const char* when;
        std::vector<Key> keys;
    };
    // Each look at the keyboard takes one key, so the keys placed before Esc decide when it is
    // seen: with none at the first look, with x at the second, with x and y at the third.
    const Case cases[] = {
        {"before the temporary file", {ESC}},
        {"after the first half", {ch('x'), ESC}},
        {"after the last block", {ch('x'), ch('y'), ESC}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        Pc pc;
        writeHost(pc.file(CLASS_FILE), sampleBytes());
        openChangedSample(pc.ctx().classRecord);
        // The speaker has to be in place before the program starts. The reference stays good after
        // the move because only the pointer changes hands, not the object.
        auto speaker = std::make_unique<ScreenAtTone>(*pc.run.platform().console);
        ScreenAtTone& heard = *speaker;
        pc.run.platform().speaker = std::move(speaker);
        for (Key k : c.keys) pc.typeAhead({k});
        std::uint32_t ticks = 0;

        pc.run.start([&](ProgramContext& ctx) {
            saveClass(ctx);
            // Read as soon as the save returns, so the value covers the tone and the time that the
            // notice stays up.
            ticks = ctx.platform.clock->ticks();
        });
        ASSERT_TRUE(pc.run.ended());
        EXPECT_EQ(heard.text, "SAVE CANCELLED");
        EXPECT_EQ(heard.attr, 0x0E) << "yellow on black";
        EXPECT_TRUE(heard.savingTextCleared);
        EXPECT_EQ(heard.tones, (std::vector<Tone>{{4000, 4}}));
        // The tone accounts for 4 ticks and the notice must stay for 36 more, so the clock has to
        // show at least 40.
        EXPECT_GE(ticks, 4u + 36u);
        EXPECT_EQ(pc.ctx().toolkit.lastKey, 27);
        EXPECT_TRUE(pc.ctx().classRecord.changesMade);
        // This holds even when Esc comes after the last block: all the data is written by then,
        // but the old file has not been replaced yet.
        EXPECT_EQ(readHost(pc.file(CLASS_FILE)), sampleBytes());
        EXPECT_EQ(hiddenFiles(pc.folder), "");
        EXPECT_FALSE(pc.ctx().toolkit.boxShowing);
    }
}

TEST(SaveClass, OtherKeysDoNotCancel) {
    Pc pc;
    openChangedSample(pc.ctx().classRecord);
    // One ordinary key for each of the three looks at the keyboard, Enter among them, so none of
    // these looks takes just any key for a cancel.
    pc.typeAhead({ch('x'), ENTER, ch(' ')});
    pc.run.start([](ProgramContext& ctx) { saveClass(ctx); });
    ASSERT_TRUE(pc.run.ended());
    EXPECT_EQ(readHost(pc.file(CLASS_FILE)), encodeClassFile(pc.ctx().classRecord));
}

TEST(SaveClassCopy, WritesToTheOtherDriveAndComesBack) {
    // Declared before the Pc so that they are destroyed after it, which keeps both folders in
    // place as long as the program can use them.
    TemporaryFolder c, a;
    VirtualOptions options;
    options.drives = {{'A', a.path()}, {'C', c.path()}};
    Pc pc(options);
    fs::create_directories(a.path() / "BACKUP");
    openChangedSample(pc.ctx().classRecord);

    pc.run.start([](ProgramContext& ctx) {
        Files& files = *ctx.platform.files;
        // Each drive has a current directory of its own. After this, C: is made current again, and
        // the copy must land in A:\BACKUP because that is where A: was left.
        files.changeDirectory("A:\\BACKUP");  // the floppy's current directory
        files.changeDrive('C');
        files.changeDirectory("C:\\SVNX");
        saveClassCopy(ctx, 'A');
    });
    ASSERT_TRUE(pc.run.ended()) << pc.run.screenText();
    EXPECT_EQ(readHost(a.path() / "BACKUP" / CLASS_FILE), encodeClassFile(pc.ctx().classRecord));
    EXPECT_EQ(hiddenFiles(a.path() / "BACKUP"), "");
    EXPECT_FALSE(fs::exists(pc.file(CLASS_FILE))) << "the data directory is not written";
    EXPECT_TRUE(pc.ctx().classRecord.changesMade) << "a copy does not count as the save";
    Files& files = *pc.run.platform().files;
    // The copy has to switch to the other drive, so it must also put back the drive and directory
    // that were current before.
    EXPECT_EQ(files.currentDrive(), 'C');
    EXPECT_EQ(files.currentDirectory('C').value, "\\SVNX");
}

TEST(SaveClassCopy, AMissingDriveCanBeGivenUp) {
    Pc pc;  // only C: is mapped
    openChangedSample(pc.ctx().classRecord);
    // The drive letter is given in lower case and appears as a capital in the message.
    pc.run.start([](ProgramContext& ctx) { saveClassCopy(ctx, 'b'); });
    EXPECT_TRUE(pc.shows("Cannot find B:\\")) << pc.run.screenText();
    pc.run.press(ESC);
    ASSERT_TRUE(pc.run.ended());
    EXPECT_EQ(pc.ctx().toolkit.lastKey, 27);
    // The former drive and directory are current again on the path that gives up, too.
    EXPECT_EQ(pc.run.platform().files->currentDrive(), 'C');
    EXPECT_EQ(pc.run.platform().files->currentDirectory('C').value, "\\SVNX");
}

// ---- Setup file ------------------------------------------------------------------------

std::string hostText(const fs::path& path) {
    // Gives an empty string for a file that cannot be opened, as readHost does, and lets a failed
    // comparison print readable text.
    const Bytes bytes = readHost(path);
    return std::string(bytes.begin(), bytes.end());
}

TEST(LoadSetup, MissingOrUnreadableFileGivesTheDefaultsWrittenAtOnce) {
    // The defaults name the start directory as the data directory, which is why the path is handed
    // to defaultSetup.
    const std::string expected = encodeSetupFile(defaultSetup(false, "C:\\SVNX"));
    for (const std::optional<std::string>& existing :
         {std::optional<std::string>{}, std::optional<std::string>{"x\r\n"}}) {
        SCOPED_TRACE(existing ? "unreadable" : "missing");
        Pc pc;
        if (existing) writeHost(pc.file(SETUP_FILE), *existing);
        // Deliberately another directory, so the check for C:\SVNX at the end shows that the load
        // replaced it with the one from the setup.
        pc.ctx().data.dataDirectory = "C:\\ELSEWHERE";
        pc.run.start([](ProgramContext& ctx) { loadSetup(ctx); });
        ASSERT_TRUE(pc.run.ended()) << pc.run.screenText();
        EXPECT_EQ(hostText(pc.file(SETUP_FILE)), expected);
        EXPECT_EQ(hiddenFiles(pc.folder), "");
        EXPECT_EQ(encodeSetupFile(pc.ctx().setup), expected);
        EXPECT_TRUE(pc.ctx().setup.loaded);
        EXPECT_FALSE(pc.ctx().setup.setupChanged);
        EXPECT_EQ(pc.ctx().data.dataDrive, "C:\\");
        EXPECT_EQ(pc.ctx().data.dataDirectory, "C:\\SVNX");
    }
}

TEST(LoadSetup, AFileThatCannotBeOpenedIsOfferedAgainNeverReplaced) {
    // The stored file is perfectly good and differs from the defaults in the teacher's name, so
    // the name afterwards tells whether the file or the defaults are in force.
    SetupRecord stored = defaultSetup(false, "C:\\SVNX");
    stored.teacherName = "Ms. E. Smith";
    const std::string text = encodeSetupFile(stored);
    for (const DosError error : {DosError::AccessDenied, DosError::SharingViolation}) {
        for (const Key answer : {ENTER, ESC}) {
            SCOPED_TRACE(::testing::Message() << "error " << static_cast<int>(error) << ", key "
                                              << static_cast<int>(answer.ascii));
            Pc pc;
            writeHost(pc.file(SETUP_FILE), text);
            // The failure lies in opening the file, not in its content. Content that cannot be
            // read is replaced by defaults, but a file that merely could not be opened may hold
            // the user's settings and must stay.
            pc.files().injectFailure(FileOp::Open, SETUP_FILE, error);
            pc.run.start([](ProgramContext& ctx) { loadSetup(ctx); });
            EXPECT_TRUE(pc.shows("Cannot read SET_UPM.SVC")) << pc.run.screenText();
            EXPECT_TRUE(pc.shows("Check disk/drive and press Enter to try again"));
            pc.run.press(answer);
            ASSERT_TRUE(pc.run.ended()) << pc.run.screenText();
            // The status is -1 when the program function has simply returned. The orderly end
            // gives 0, as the test with the unreachable start directory shows.
            EXPECT_EQ(pc.run.exitStatus(), -1) << "the program goes on";
            EXPECT_EQ(hostText(pc.file(SETUP_FILE)), text) << "the file is never replaced";
            // Enter reads the file after all; Esc goes on with the defaults for this run.
            EXPECT_EQ(pc.ctx().setup.teacherName,
                      answer.ascii == ENTER.ascii ? "Ms. E. Smith" : "");
            // Esc must not be left behind here: the load goes on with defaults, so its caller
            // should not see a cancelled operation.
            EXPECT_NE(pc.ctx().toolkit.lastKey, 27);
        }
    }
}

TEST(LoadSetup, AnUnreadableFileIsKeptAsBakBeforeTheDefaultsReplaceIt) {
    Pc pc;
    writeHost(pc.file(SETUP_FILE), "x\r\n");
    // An earlier .BAK is there already, so the check below also shows that it gives way to the
    // newly set aside file.
    writeHost(pc.file("SET_UPM.BAK"), "older\r\n");
    pc.run.start([](ProgramContext& ctx) { loadSetup(ctx); });
    ASSERT_TRUE(pc.run.ended()) << pc.run.screenText();
    EXPECT_EQ(hostText(pc.file("SET_UPM.BAK")), "x\r\n");
    EXPECT_EQ(hostText(pc.file(SETUP_FILE)), encodeSetupFile(defaultSetup(false, "C:\\SVNX")));
}

TEST(LoadSetup, ReadsTheFileAndMakesItsDataLocationCurrent) {
    Pc pc;
    // This directory is not created on the host, so the load must take over the stored location
    // without a box even when it does not exist.
    SetupRecord stored = defaultSetup(false, "C:\\SVNX\\DATA");
    stored.teacherName = "Ms. E. Smith";
    stored.passMark = 60;
    stored.trendPeriod = 5;
    const std::string text = encodeSetupFile(stored);
    writeHost(pc.file(SETUP_FILE), text);
    pc.run.start([](ProgramContext& ctx) { loadSetup(ctx); });
    ASSERT_TRUE(pc.run.ended()) << pc.run.screenText();
    const SetupRecord& setup = pc.ctx().setup;
    EXPECT_EQ(encodeSetupFile(setup), text);
    EXPECT_EQ(setup.teacherName, "Ms. E. Smith");
    EXPECT_TRUE(setup.loaded);
    EXPECT_EQ(pc.ctx().data.dataDrive, "C:\\");
    EXPECT_EQ(pc.ctx().data.dataDirectory, "C:\\SVNX\\DATA");
    EXPECT_EQ(hostText(pc.file(SETUP_FILE)), text) << "a loaded file is not rewritten";
}

// Start-up reads the program directory's setup file while the title shows; loadSetup takes
// that reading only when its start directory is the one it was read in.
TEST(LoadSetup, TakesTheFileReadAheadOnlyForTheDirectoryItWasReadIn) {
    // The teacher's name marks which version of the setup file was loaded, since all else in the
    // files is the same.
    auto setupOf = [](const std::string& teacher) {
        SetupRecord setup = defaultSetup(false, "C:\\SVNX");
        setup.teacherName = teacher;
        return encodeSetupFile(setup);
    };
    struct Case {
        const char* name;
        const char* currentWhenReadAhead;  // the current directory of C: then
        const char* startDirectory;        // loadSetup's
        const char* teacher;               // who the loaded setup names
    };
    // In the first case the file changes after the reading, and the old name shows that the
    // reading was used. In the second the reading is for C:\SVNX, so the file in C:\OTHER is read.
    // In the third nothing is read ahead outside the program directory, so the load sees the file
    // as rewritten.
    const Case cases[] = {
        {"read ahead, then taken", "C:\\SVNX", "C:\\SVNX", "Read ahead"},
        {"another start directory", "C:\\SVNX", "C:\\OTHER", "Other"},
        {"not read outside the program directory", "C:\\OTHER", "C:\\SVNX", "Changed since"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pc pc;
        const fs::path other = pc.run.platform().driveFolder('C') / "OTHER";
        fs::create_directories(other);
        writeHost(other / SETUP_FILE, setupOf("Other"));
        writeHost(pc.file(SETUP_FILE), setupOf("Read ahead"));
        pc.ctx().data.startDirectory = c.startDirectory;
        pc.run.start([&](ProgramContext& ctx) {
            Files& files = *ctx.platform.files;
            // A failed ASSERT leaves only this lambda, not the test, so the program ends early and
            // the checks after the run report the rest.
            ASSERT_EQ(files.changeDrive('C'), DosError::None);
            ASSERT_EQ(files.changeDirectory(c.currentWhenReadAhead), DosError::None);
            readSetupAhead(ctx);
            ASSERT_EQ(files.changeDirectory("C:\\SVNX"), DosError::None);
            // Rewritten between the two calls; without this a reading taken ahead and a fresh one
            // would be indistinguishable.
            writeHost(pc.file(SETUP_FILE), setupOf("Changed since"));
            loadSetup(ctx);
        });
        ASSERT_TRUE(pc.run.ended()) << pc.run.screenText();
        EXPECT_EQ(pc.ctx().setup.teacherName, c.teacher);
        EXPECT_TRUE(pc.ctx().setup.loaded);
        EXPECT_FALSE(pc.ctx().setupReadAhead) << "a reading is taken once at most";
        // The data directory comes from the file's content, so it is C:\SVNX even in the case that
        // starts in C:\OTHER.
        EXPECT_EQ(pc.ctx().data.dataDirectory, "C:\\SVNX");
    }
}

TEST(LoadSetup, UnreachableStartDirectoryRetriesOrEndsTheProgram) {
    {
        // First outcome: Esc gives up, and without a start directory the program ends instead of
        // going on with defaults.
        Pc pc;
        pc.ctx().data.startDirectory = "C:\\NOWHERE";
        pc.run.start([](ProgramContext& ctx) { loadSetup(ctx); });
        EXPECT_TRUE(pc.shows("Cannot find C:\\NOWHERE")) << pc.run.screenText();
        pc.run.press(ESC);
        ASSERT_TRUE(pc.run.ended());
        EXPECT_EQ(pc.run.exitStatus(), 0) << "ended through the orderly end";
    }
    {
        Pc pc;
        pc.ctx().data.startDirectory = "C:\\NOWHERE";
        pc.run.start([](ProgramContext& ctx) { loadSetup(ctx); });
        // Created while the box waits, so Enter finds the directory. It holds no setup file, so
        // the load writes the defaults there.
        fs::create_directories(pc.run.platform().driveFolder('C') / "NOWHERE");
        pc.run.press(ENTER);
        ASSERT_TRUE(pc.run.ended()) << pc.run.screenText();
        EXPECT_EQ(pc.run.exitStatus(), -1) << "the program goes on";
        EXPECT_TRUE(fs::exists(pc.run.platform().driveFolder('C') / "NOWHERE" / SETUP_FILE));
    }
}

TEST(SaveSetup, WriteFailureIsOfferedAgainThenGivenUp) {
    // Unlike a class save, a setup save offers another try even when the failure comes after the
    // temporary file was made, so all these steps lead to the same box.
    for (const FileOp op : {FileOp::Create, FileOp::Write, FileOp::Sync, FileOp::Rename}) {
        SCOPED_TRACE(static_cast<int>(op));
        Pc pc;
        const std::string old = encodeSetupFile(defaultSetup(false, "C:\\SVNX"));
        writeHost(pc.file(SETUP_FILE), old);
        SetupRecord& setup = pc.ctx().setup;
        setup = defaultSetup(false, "C:\\SVNX");
        setup.loaded = true;
        setup.teacherName = "Liz Smith";
        setup.setupChanged = true;
        pc.files().injectFailure(op, SETUP_FILE, DosError::DiskFull);

        pc.run.start([](ProgramContext& ctx) { saveSetup(ctx); });
        EXPECT_TRUE(pc.shows("Cannot write new setup file.")) << pc.run.screenText();
        EXPECT_TRUE(pc.shows("or press Esc to cancel."));
        EXPECT_EQ(hiddenFiles(pc.folder), "");
        // Esc does not end the save at once: a second box says what giving up means, and a further
        // key closes that one.
        pc.run.press(ESC);
        EXPECT_TRUE(pc.shows("The program can continue but this")) << pc.run.screenText();
        EXPECT_TRUE(pc.shows("SETUP will not be saved."));
        pc.run.press(ENTER);
        ASSERT_TRUE(pc.run.ended());
        EXPECT_EQ(hostText(pc.file(SETUP_FILE)), old);
        // The flag stays set because the settings in memory still differ from the file.
        EXPECT_TRUE(setup.setupChanged);
        EXPECT_EQ(setup.teacherName, "Liz Smith") << "the settings stay in force";
    }
}

TEST(SaveSetup, EnterAfterAFailureWritesTheFile) {
    Pc pc;
    SetupRecord& setup = pc.ctx().setup;
    setup = defaultSetup(false, "C:\\SVNX");
    setup.loaded = true;
    setup.teacherName = "Liz Smith";
    setup.defaultDataDirectory = "SVNX";  // no drive: becomes A:\ as it is saved
    setup.setupChanged = true;
    pc.files().injectFailure(FileOp::Create, SETUP_FILE, DosError::AccessDenied);
    pc.run.start([](ProgramContext& ctx) { saveSetup(ctx); });
    pc.run.press(ENTER);
    ASSERT_TRUE(pc.run.ended()) << pc.run.screenText();
    // The save corrects the record itself, not just the text it writes, so encoding the record
    // afterwards gives the same text as the file.
    EXPECT_EQ(setup.defaultDataDirectory, "A:\\");
    EXPECT_EQ(hostText(pc.file(SETUP_FILE)), encodeSetupFile(setup));
    EXPECT_FALSE(setup.setupChanged);
    EXPECT_FALSE(pc.ctx().toolkit.boxShowing);
}

// ---- Comment bank ----------------------------------------------------------------------

TEST(LoadComments, ReadsTheHundredAndTwentyComments) {
    Pc pc;
    const Bytes bank = embedded(COMMENTS_FILE_NAME);
    writeHost(pc.file(COMMENTS_FILE_NAME), bank);
    pc.run.start([](ProgramContext& ctx) { loadComments(ctx); });
    ASSERT_TRUE(pc.run.ended()) << pc.run.screenText();
    // The expected bank is parsed directly from the same bytes, so the comparison covers every
    // entry.
    const std::optional<CommentBank> expected = parseComments(bank);
    ASSERT_TRUE(expected);
    EXPECT_EQ(pc.ctx().comments, *expected);
    // Comments are counted from 1, so index 120 is the last of them.
    EXPECT_FALSE(pc.ctx().comments[120].empty());
}

TEST(LoadComments, WithoutTheBankTheProgramGoesOnAfterSayingSo) {
    const Bytes bank = embedded(COMMENTS_FILE_NAME);
    std::size_t end = 0;
    // Each round moves the end to just past the next line feed. After 119 rounds the bytes before
    // it are 119 whole lines, one fewer than the bank needs.
    for (int line = 0; line < 119; ++line)
        end = static_cast<std::size_t>(
                  std::find(bank.begin() + static_cast<std::ptrdiff_t>(end), bank.end(), '\n') -
                  bank.begin()) +
              1;
    struct Case {
        const char* name;
        std::optional<Bytes> file;
        const char* line;
    };
    // The two cases differ in their message: a file that is there but too short cannot be read,
    // while an absent one cannot be found.
    const Case cases[] = {
        {"119 lines", Bytes(bank.begin(), bank.begin() + static_cast<std::ptrdiff_t>(end)),
         "Cannot read COMMENTS.TXT"},
        {"missing", std::nullopt, "Cannot find COMMENTS.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pc pc;
        if (c.file) writeHost(pc.file(COMMENTS_FILE_NAME), *c.file);
        pc.run.start([](ProgramContext& ctx) { loadComments(ctx); });
        EXPECT_TRUE(pc.shows(c.line)) << pc.run.screenText();
        EXPECT_TRUE(pc.shows("Check disk/drive and press Enter to try again"));
        // The first box offers another try. Esc declines it, and a second box then says what the
        // program will lack.
        pc.run.press(ESC);
        EXPECT_TRUE(pc.shows("Could not load the file COMMENTS.TXT and therefore"))
            << pc.run.screenText();
        EXPECT_TRUE(pc.shows("comments will not be available for progress reports."));
        pc.run.press(ENTER);
        ASSERT_TRUE(pc.run.ended());
        // A bank that is one line short must not be taken over in part, so even the first comment
        // stays empty.
        EXPECT_TRUE(pc.ctx().comments[1].empty());
    }
}

TEST(LoadComments, EnterTriesAgain) {
    Pc pc;
    pc.run.start([](ProgramContext& ctx) { loadComments(ctx); });
    ASSERT_TRUE(pc.shows("Cannot find COMMENTS.TXT"));
    // The file is put in place while the box waits, so Enter succeeds only by looking for it
    // again.
    writeHost(pc.file(COMMENTS_FILE_NAME), embedded(COMMENTS_FILE_NAME));
    pc.run.press(ENTER);
    ASSERT_TRUE(pc.run.ended()) << pc.run.screenText();
    EXPECT_FALSE(pc.ctx().comments[1].empty());
}

// ---- What a save leaves, and what it never touches ------------------------------------------

// Saves the class and the setup over and over for a few seconds in each of two programs that
// share one folder; each checks after every save that its class file is its own, whole, and
// that the setup file is one of the two whole setups.
TEST(SaveStress, TwoProgramsSavingIntoOneFolderNeverMixTheirFiles) {
    TemporaryFolder shared("svnx-shared");
    VirtualOptions options;
    options.drives = {{'C', shared.path()}};
    // Two separate programs, each with its own context and platform, on the same host folder. The
    // class names below differ while the setup file's name is shared, so only the setup file is
    // fought over.
    Pc pcs[2] = {Pc(options), Pc(options)};
    // Each thread writes only its own failure entry, and the main thread reads them after joining.
    // The setup texts are finished before the threads start and are only read from then on.
    std::string setupTexts[2], failures[2];
    for (int i = 0; i < 2; ++i) {
        ProgramContext& ctx = pcs[i].ctx();
        openChangedSample(ctx.classRecord);
        ctx.classRecord.className = i == 0 ? "MATH-1" : "CHEM-2";
        ctx.classRecord.schoolName = i == 0 ? "First School" : "Second School";
        ctx.setup = defaultSetup(false, "C:\\SVNX");
        ctx.setup.teacherName = i == 0 ? "Ann First" : "Bob Second";
        setupTexts[i] = encodeSetupFile(ctx.setup);
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    auto work = [&](int i) {
        Pc& pc = pcs[i];
        pc.run.start([&, i](ProgramContext& ctx) {
            const fs::path classFile = pc.file(ctx.classRecord.className + ".SVD");
            for (int round = 0; std::chrono::steady_clock::now() < end; ++round) {
                // A new name in every round makes the expected bytes change, so a file left from
                // the round before does not pass.
                ctx.classRecord.students[1].name = "Round " + std::to_string(round);
                saveClass(ctx);
                saveSetup(ctx);
                const std::string setupText = hostText(pc.file(SETUP_FILE));
                if (ctx.toolkit.lastKey == 27) {
                    failures[i] = "a save was given up";
                } else if (readHost(classFile) != encodeClassFile(ctx.classRecord)) {
                    failures[i] = "the class file is not this program's";
                } else if (setupText != setupTexts[0] && setupText != setupTexts[1]) {
                    failures[i] = "the setup file is neither setup";
                }
                // Stops at the first failure so that a later round cannot overwrite its cause.
                if (!failures[i].empty()) return;
            }
        });
    };
    std::thread first(work, 0), second(work, 1);
    first.join();
    second.join();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // A failed save waits in its error box; take it away so that the program can end.
        for (int key = 0; key < 3 && !pcs[i].run.ended(); ++key) pcs[i].run.press(ESC);
        EXPECT_EQ(failures[i], "");
    }
    EXPECT_EQ(hiddenFiles(pcs[0].folder), "");
}

// The old class file (or setup file) under the name, when the teacher may not write it.
TEST(SaveRefused, AFileTheUserMayNotWriteIsNeverReplaced) {
    // Root may write files whatever their permission bits say, so the save has to run as another
    // user, and only root can switch to one.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to try the save as another user";
    const std::string oldSetup = encodeSetupFile(defaultSetup(false, "C:\\SVNX"));
    Pc pc;
    writeHost(pc.file(CLASS_FILE), sampleBytes());
    writeHost(pc.file(SETUP_FILE), oldSetup);
    openChangedSample(pc.ctx().classRecord);
    pc.ctx().setup = defaultSetup(false, "C:\\SVNX");
    pc.ctx().setup.teacherName = "Liz Smith";
    // The folder may be written by anyone; the two files only by their owner, root.
    for (fs::path p = pc.folder; p != pc.run.platform().driveFolder('C').parent_path();
         p = p.parent_path())
        fs::permissions(p, fs::perms(0777));
    // With 0644 the owner may write and others only read, so the folder lets the other user make a
    // temporary file while the old files themselves refuse a change.
    for (const std::string& name : {CLASS_FILE, SETUP_FILE})
        fs::permissions(pc.file(name), fs::perms(0644));

    // The child is a separate process, so expectations failing there would not reach this one.
    // Findings are gathered as text instead, and an empty report means that all went as expected.
    const std::string report = inChild(
        [&] {
            std::string out;
            pc.run.start([](ProgramContext& ctx) {
                saveClass(ctx);
                // Clears the 27 left by the refused class save before the setup save begins.
                setLastKey(ctx, 0);
                saveSetup(ctx);
            });
            if (!pc.shows("S A V E   C A N C E L L E D")) out += "class save not refused; ";
            // The class save's box is closed first; only then does the program go on to the setup
            // save and show its box.
            pc.run.press(ENTER);
            if (!pc.shows("Cannot write new setup file.")) out += "setup save not refused; ";
            pc.run.press(ESC);
            pc.run.press(ENTER);
            if (!pc.run.ended()) out += "still waiting: " + pc.run.screenText();
            return out;
        },
        NOBODY);
    EXPECT_EQ(report, "");
    EXPECT_EQ(readHost(pc.file(CLASS_FILE)), sampleBytes());
    EXPECT_EQ(hostText(pc.file(SETUP_FILE)), oldSetup);
    EXPECT_EQ(hiddenFiles(pc.folder), "");
}

// A class file the teacher may not write: the save ends as one that failed after its
// temporary file, but the box names the cause instead of a lack of room.
TEST(SaveRefused, AReadOnlyClassFileIsNamedAsTheCause) {
    Pc pc;
    writeHost(pc.file(CLASS_FILE), sampleBytes());
    openChangedSample(pc.ctx().classRecord);
    // As root the save runs as another user, for whom the file is not writable.
    const bool root = ::geteuid() == 0;
    if (root) {
        // Opens every folder from SVNX up to and including the drive's own, since the other user
        // needs to pass through all of them to reach the files.
        for (fs::path p = pc.folder; p != pc.run.platform().driveFolder('C').parent_path();
             p = p.parent_path())
            fs::permissions(p, fs::perms(0777));
    }
    // Run as root, the file stays writable for its owner and the child is someone else. Otherwise
    // the user owns the file, so the owner's write permission has to go as well.
    fs::permissions(pc.file(CLASS_FILE), fs::perms(root ? 0644 : 0444));

    const std::string report = inChild(
        [&] {
            std::string out;
            pc.run.start([](ProgramContext& ctx) { saveClass(ctx); });
            if (!pc.shows(CLASS_FILE + " is read-only.")) out += "cause not named; ";
            if (!pc.shows("S A V E   C A N C E L L E D")) out += "no cancel line; ";
            // The read-only cause must replace the text about room, not be added to it.
            if (pc.shows("Not enough room")) out += "reported as lack of room; ";
            if (pc.shows("format a floppy disk")) out += "offers a floppy disk; ";
            pc.run.press(ENTER);
            if (!pc.run.ended()) out += "retried: " + pc.run.screenText();
            if (pc.ctx().toolkit.lastKey != 27) out += "the caller is not told; ";
            if (!pc.ctx().classRecord.changesMade) out += "changes marked saved; ";
            return out;
        },
        root ? NOBODY : 0);
    EXPECT_EQ(report, "");
    EXPECT_EQ(readHost(pc.file(CLASS_FILE)), sampleBytes());
    EXPECT_EQ(hiddenFiles(pc.folder), "");
}

TEST(SaveKeeps, TheModeBitsAndGroupOfTheFileReplaced) {
    const gid_t group = 65534;
    Pc pc;
    writeHost(pc.file(CLASS_FILE), sampleBytes());
    writeHost(pc.file(SETUP_FILE), encodeSetupFile(defaultSetup(false, "C:\\SVNX")));
    for (const std::string& name : {CLASS_FILE, SETUP_FILE}) {
        // A save puts a new file in the old one's place, so the bits have to be carried over. A
        // plain new file under the common umask 022 would get 0644, which this value differs from.
        fs::permissions(pc.file(name), fs::perms(0640));
        if (::geteuid() == 0) {
            // Passing -1 leaves the owner alone and changes only the group. Giving a file to an
            // arbitrary group takes root, so the group is checked only then.
            ASSERT_EQ(::chown(pc.file(name).c_str(), -1, group), 0);
        }
    }
    openChangedSample(pc.ctx().classRecord);
    pc.ctx().setup = defaultSetup(false, "C:\\SVNX");
    pc.ctx().setup.teacherName = "Liz Smith";
    pc.run.start([](ProgramContext& ctx) {
        saveClass(ctx);
        saveSetup(ctx);
    });
    ASSERT_TRUE(pc.run.ended()) << pc.run.screenText();
    for (const std::string& name : {CLASS_FILE, SETUP_FILE}) {
        SCOPED_TRACE(name);
        struct stat st {};
        ASSERT_EQ(::stat(pc.file(name).c_str(), &st), 0);
        // The mask drops the file type from the mode and keeps the permission, set-ID and sticky
        // bits.
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        if (::geteuid() == 0) {
            EXPECT_EQ(st.st_gid, group);
        }
    }
    EXPECT_EQ(readHost(pc.file(CLASS_FILE)), encodeClassFile(pc.ctx().classRecord));
}

// A program killed in the middle of a save leaves its temporary file: no file list shows it,
// and the next save into that folder removes it.
TEST(SaveLeftovers, AKilledSaveLeavesNothingTheProgramSeesAndTheNextSaveClearsIt) {
    Pc pc;
    writeHost(pc.file(CLASS_FILE), sampleBytes());
    openChangedSample(pc.ctx().classRecord);
    // The counting files are installed in the child's copy of the Pc only, so files() is still
    // valid in this process afterwards.
    const std::string report = inChild([&] {
        auto counting = std::make_unique<CountingFiles>(std::move(pc.run.platform().files));
        counting->onWrite([](int writes) {
            // The first write is the header, so the third falls among the body blocks, with the
            // temporary file made but not complete. SIGKILL cannot be caught, so no cleanup code
            // runs.
            if (writes == 3) ::kill(::getpid(), SIGKILL);
        });
        pc.run.platform().files = std::move(counting);
        pc.run.start([](ProgramContext& ctx) { saveClass(ctx); });
        return std::string("the save was not killed");
    });
    EXPECT_EQ(report, " (child failed)") << "killed in the middle of the save";
    EXPECT_NE(hiddenFiles(pc.folder), "") << "the killed save left its temporary file";
    EXPECT_EQ(readHost(pc.file(CLASS_FILE)), sampleBytes());

    // Hidden and system files are asked for as well, so the leftover is kept out of the list
    // altogether and not merely marked as hidden.
    const auto listed = pc.files().find("C:\\SVNX\\*.*", attr::Hidden | attr::System);
    ASSERT_TRUE(listed.ok());
    ASSERT_EQ(listed.value.size(), 1u);
    EXPECT_EQ(listed.value[0].name, CLASS_FILE);

    // The record here still has its unsaved change, because the child worked on its own copy of
    // it.
    pc.run.start([](ProgramContext& ctx) { saveClass(ctx); });
    ASSERT_TRUE(pc.run.ended()) << pc.run.screenText();
    EXPECT_EQ(hiddenFiles(pc.folder), "");
    EXPECT_EQ(readHost(pc.file(CLASS_FILE)), encodeClassFile(pc.ctx().classRecord));
}

}  // namespace
}  // namespace svnx

namespace svnx {
namespace {

TEST(SaveVersions, AVersionThatCannotBeKeptIsToldOnceAndNeverStopsTheSave) {
    Pc pc;
    writeHost(pc.file(CLASS_FILE), sampleBytes());
    const std::string versionName = versionFailureName(CLASS_FILE);
    // Injected twice because each failure serves one operation: the first two saves fail to keep a
    // version and the third succeeds.
    pc.files().injectFailure(FileOp::Link, versionName, DosError::DiskFull);
    pc.files().injectFailure(FileOp::Link, versionName, DosError::DiskFull);
    pc.run.start([](ProgramContext& ctx) {
        for (const char* name : {"First, Save", "Second, Save", "Third, Save"}) {
            ctx.classRecord.students[1].name = name;
            ctx.classRecord.changesMade = true;
            saveClass(ctx);
        }
    });
    // The first save tells; the box waits for a key.
    ASSERT_TRUE(pc.shows("could not be kept")) << pc.run.screenText();
    EXPECT_TRUE(pc.shows("in the versions folder. The class itself is saved."));
    // Checked while the box is still open, so the class has been written before the user is told
    // about the version.
    EXPECT_NE(readHost(pc.file(CLASS_FILE)), sampleBytes());
    pc.run.press(ENTER);
    // The second fails to keep its version too, silently; the third keeps one.
    ASSERT_TRUE(pc.run.ended()) << pc.run.screenText();
    EXPECT_FALSE(pc.ctx().classRecord.changesMade);
    const auto versions = pc.files().versions(std::string("C:\\SVNX\\") + CLASS_FILE);
    ASSERT_TRUE(versions.ok());
    ASSERT_EQ(versions.value.size(), 1u);
    // The third save keeps the file it replaces, which is the one from the second save. Putting
    // that name back into the record lets it be encoded as the expected content of version 1.
    pc.ctx().classRecord.students[1].name = "Second, Save";
    EXPECT_EQ(pc.files().readVersion(std::string("C:\\SVNX\\") + CLASS_FILE, 1).value,
              encodeClassFile(pc.ctx().classRecord));
}

}  // namespace
}  // namespace svnx
