/*
 * Prepares text and settings for print output: alternate printers read from a file, a printer test
 * page, a screen image as plain lines, and the check of a typed file destination. These four parts
 * do not call one another and keep no state. Each works on the bytes or names passed in and
 * returns its result, so opening and writing the destination is left to the caller. Input that
 * cannot be used gives an empty optional, or an AlternatePrinters left without entries.
 */
#include "logic/reports/print_output.h"

#include <array>

#include "logic/text/text_helpers.h"

namespace svnx {
namespace {

constexpr int LINES_PER_ALTERNATE = 14;
constexpr std::size_t LINE_BUFFER_TEXT = 80;  // an 82-character buffer less the line end
constexpr std::size_t LABEL_WIDTH = 4;
constexpr std::size_t ALTERNATE_NAME_WIDTH = 18;
// Where each code of a block stands: line 2..8 the first seven, line 9 unused, 10..14 the rest.
constexpr std::array<int, 12> CODE_LINES = {2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14};

// Each line ends at its first carriage return and is cut to 80 characters. A last line without a
// line feed still counts, and a final line feed adds no empty line.
std::vector<std::string> fileLines(std::string_view bytes, std::size_t most) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size() && lines.size() < most) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(pos, end - pos);
        line = line.substr(0, line.find('\r'));
        lines.emplace_back(line.substr(0, LINE_BUFFER_TEXT));
        pos = end + 1;
    }
    return lines;
}

// Reads one block of 14 lines starting at index `first`, which the caller must have checked to be
// present in full. Every line gives the text after its 4-character label, or nothing when it is no
// longer than that.
std::optional<AlternatePrinter> alternateFrom(const std::vector<std::string>& lines,
                                              std::size_t first) {
    auto value = [&](int lineInBlock) {
        const std::string& line = lines[first + static_cast<std::size_t>(lineInBlock - 1)];
        return line.size() > LABEL_WIDTH ? line.substr(LABEL_WIDTH) : std::string();
    };
    AlternatePrinter printer;
    std::string name = value(1).substr(0, ALTERNATE_NAME_WIDTH);
    // For a name of blanks only the search returns npos, and npos + 1 wraps to 0, so the whole
    // name is erased and the block is refused.
    name.erase(name.find_last_not_of(' ') + 1);
    if (name.empty()) return std::nullopt;
    printer.name = name;
    std::array<std::string, 12> codes;
    for (std::size_t i = 0; i < CODE_LINES.size(); ++i) codes[i] = value(CODE_LINES[i]);
    // The codes are passed by position, so CODE_LINES must keep to the order of the fields in
    // PrinterControlSet.
    printer.codes = PrinterControlSet{codes[0], codes[1], codes[2], codes[3], codes[4],  codes[5],
                                      codes[6], codes[7], codes[8], codes[9], codes[10], codes[11]};
    return printer;
}

// Target of each character of the source set, position by position.
constexpr std::string_view BOX_SOURCE =
    "\xC9\xC8\xBB\xBC\xC7\xB6\xCF\x18\x19\xC2\xB4\xC3\xB3\xBA\xC4\xCD\xDB\xB1\xB8\xD5\xD4\xBE"
    "\xC6\xB5\xBF";
constexpr std::string_view BOX_TARGET = ".`.'||-  +++||--XO..`'||+";
// A character found in one table is replaced by its index in the other, so the two must stay
// equally long.
static_assert(BOX_SOURCE.size() == 25 && BOX_TARGET.size() == 25);
constexpr std::uint8_t DOUBLE_HORIZONTAL = 0xCD;
constexpr int CLOCK_ROW = 1, CLOCK_FIRST = 71, CLOCK_LAST = 77;
// A "+" made at this cell prints as "-": it is where a T-piece meets the frame.
constexpr int JOINT_ROW = 4, JOINT_COL = 41;

constexpr std::array<std::string_view, 13> REFUSED_PARTS = {
    ".SVN", "COM1", "COM2", ".COM", ".EXE", "COMMENTS.TXT", ".SVX",
    ".STU", ".TST", ".SVC", ".STP", ".TTP", ".SVD"};
// Lower-case letters and blanks are not in the set, so a name has to arrive in capitals to be
// accepted.
constexpr std::string_view NAME_CHARACTERS =
    "\\:.(){}@#$%^&-_'~0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::size_t CONSOLE_NAME_MOST = 5;

// The length limit lets longer names that merely begin alike through: "CON" is the console,
// "CONTROL" is not.
bool namesConsole(std::string_view name) {
    return (name.starts_with("CON") || name.starts_with(SCREEN_DESTINATION)) &&
           name.size() <= CONSOLE_NAME_MOST;
}

}  // namespace

AlternatePrinters parseAlternatePrinterFile(std::string_view bytes) {
    const std::vector<std::string> lines = fileLines(bytes, 2 * LINES_PER_ALTERNATE);
    AlternatePrinters result;
    if (lines.size() < LINES_PER_ALTERNATE) return result;
    result.a = alternateFrom(lines, 0);
    // The second printer is read only when the first has a name and all 28 lines are there.
    if (result.a && lines.size() >= 2 * LINES_PER_ALTERNATE)
        result.b = alternateFrom(lines, LINES_PER_ALTERNATE);
    return result;
}

std::string printerTestPage(std::string_view printerName, const PrinterControlSet& c) {
    const std::string margin(7, ' ');
    const std::string end(LINE_END);
    // An empty `on` code means the printer lacks the feature: without a bold code the line reads
    // "(Bold is not available)". Otherwise `after` switches the feature off again, so that it does
    // not run on into the next sample.
    auto sample = [&](const std::string& on, std::string_view text, const std::string& after,
                      std::string_view feature) {
        return margin +
               (on.empty() ? "(" + std::string(feature) + " is" + " not available)"
                           : on + std::string(text) + after) +
               end;
    };
    std::string page = c.initialise;
    page += margin + c.pica + c.boldOff + std::string(printerName) +
            " - this is draft Pica (10 cpi)." + end;
    page += sample(c.boldOn, "This is bold draft.", c.boldOff, "Bold");
    page +=
        sample(c.underlineOn, "This is underlined print.", c.underlineOff + c.pica, "Underline");
    page += sample(c.letterQualityOn, "This is Near Letter Quality print.",
                   c.letterQualityOff + c.pica, "NLQ");
    page +=
        margin +
        (c.wideOn.empty() ? std::string("(Wide print is") + " not available" + " with this printer)"
                          : c.wideOn + "This is wide print (5 cpi)." + c.wideOff) +
        end;
    page += margin + c.condensedOn + "This is condensed print (" +
            (isLaserPrinter(c) ? "16.6" : "17") + " cpi)." + c.condensedOff + end;
    page += margin + "The above lines should be single-spaced." + end + FORM_FEED;
    return page;
}

std::string screenImageText(std::span<const std::uint8_t> characters, bool boxCharsHigh) {
    constexpr int COLS = 80, ROWS = 50;
    std::string text;
    text.reserve(static_cast<std::size_t>(ROWS * (COLS + 2)));
    for (int row = 1; row <= ROWS; ++row) {
        for (int col = 1; col <= COLS; ++col) {
            const std::size_t at = static_cast<std::size_t>((row - 1) * COLS + (col - 1));
            // Cells beyond the end of the input become blanks, so the result has 50 rows of 80
            // characters whatever its length.
            char c = at < characters.size() ? static_cast<char>(characters[at]) : ' ';
            const auto code = static_cast<std::uint8_t>(c);
            // The codes 0x18 and 0x19 lie below '~', so the range test alone would miss them.
            // Characters over '~' that are not in the table stay as they are.
            if (!boxCharsHigh && (code > '~' || code == 0x18 || code == 0x19)) {
                if (const std::size_t i = BOX_SOURCE.find(c); i != std::string_view::npos) {
                    c = BOX_TARGET[i];
                    if (c == '+' && row == JOINT_ROW && col == JOINT_COL) c = '-';
                }
            }
            // This comes after the translation and overwrites whatever stood in the clock's cells,
            // so the time does not appear in the image.
            if (row == CLOCK_ROW && col >= CLOCK_FIRST && col <= CLOCK_LAST)
                c = boxCharsHigh ? static_cast<char>(DOUBLE_HORIZONTAL) : '-';
            text += c;
        }
        text += LINE_END;
    }
    return text;
}

std::optional<std::string> printFileDestination(std::string_view name, PrintMode mode) {
    if (name.empty()) return std::nullopt;
    // Only these two modes refuse the console; in any other mode a short name starting with "CON"
    // passes on to the checks below.
    if ((mode == PrintMode::Screen || mode == PrintMode::Notes) && namesConsole(name))
        return std::nullopt;
    // A refused part counts anywhere in the name, not just at its end, so "MYCOM1.TXT" is turned
    // down as well.
    for (std::string_view part : REFUSED_PARTS)
        if (name.find(part) != std::string_view::npos) return std::nullopt;
    if (name.find_first_not_of(NAME_CHARACTERS) != std::string_view::npos) return std::nullopt;
    if (name.starts_with("CON") && name.size() <= CONSOLE_NAME_MOST)
        return std::string(SCREEN_DESTINATION);
    return std::string(name);
}

}  // namespace svnx
