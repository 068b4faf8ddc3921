// The help's worked examples are what the program shows: each one is run
// through qvx on the factory database, and the topic must hold the result as
// the output field (or the list) shows it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/native/qvx_run.h"
#include "tests/native/store_test_support.h"

using namespace quillon;

namespace {

using qvx_test::QvxRun;
using qvx_test::RunQvx;
using store_test::ReadBytes;
using store_test::ScratchFolder;

// A topic's text as a reader sees it: tags dropped, the entities the help uses
// replaced, runs of blanks and line breaks made one blank, Windows-1252 bytes
// written as UTF-8 (the examples use none from the 0x80-0x9F block).
std::string ReadableText(const std::string& html) {
    // Builds the text in two passes: this loop drops markup, turns entities and line breaks into
    // characters, and widens high bytes; the second loop merges runs of blanks. Everything from a
    // '<' up to and including the next '>' is skipped, so a literal '<' in a topic has to be
    // written as &lt; to survive.
    std::string text;
    bool inTag = false;
    for (size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '<') inTag = true;
        if (inTag) {
            if (c == '>') inTag = false;
            continue;
        }
        if (c == '&') {
            // The entity runs from '&' up to the next ';'. Only the seven names below add text;
            // any other entity is skipped and adds nothing.
            const size_t end = html.find(';', i);
            const std::string entity = html.substr(i, end - i + 1);
            if (entity == "&nbsp;") text += ' ';
            if (entity == "&gt;") text += '>';
            if (entity == "&lt;") text += '<';
            if (entity == "&amp;") text += '&';
            if (entity == "&minus;") text += '-';
            if (entity == "&eacute;") text += "\xC3\xA9";
            if (entity == "&deg;") text += "\xC2\xB0";
            // Moving i onto the ';' lets the loop's ++i step past the entity. For "&gt;x" at i=0,
            // i becomes 3 and the next character read is 'x'.
            i = end;
            continue;
        }
        const unsigned char byte = static_cast<unsigned char>(c);
        // Line breaks and tabs become blanks so the second pass can merge them with spaces. HTML
        // source wrapped over several lines then reads as one sentence.
        if (c == '\n' || c == '\r' || c == '\t') {
            text += ' ';
        } else if (byte < 0x80) {
            text += c;
        } else {
            // Each byte from 0x80 up is taken as the code point of the same value and written as
            // two UTF-8 bytes. For 0xE9: 0xC0|(0xE9>>6) = 0xC3 and 0x80|(0xE9&0x3F) = 0xA9. That
            // is the same pair the &eacute; entity produces, so both spellings compare equal.
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    // A blank is dropped when the last kept character is already a blank. "a \n  b" becomes "a
    // b" in the first pass and "a b" here. A single leading blank is kept.
    std::string collapsed;
    for (char c : text) {
        if (c == ' ' && !collapsed.empty() && collapsed.back() == ' ') continue;
        collapsed += c;
    }
    return collapsed;
}

// Reads the named topic file from the folder given by HELP_SOURCE_DIR and returns its readable
// text. Examples are matched against this text, not the raw HTML.
std::string Topic(const std::string& name) {
    return ReadableText(ReadBytes(std::string(HELP_SOURCE_DIR) + "/" + name));
}

// One help example: qvx is run as command, factory database path, then args. Line must appear in
// the output, and shown (or line) must appear in the topic.
struct Example {
    const char* topic;
    std::vector<std::string> args;  // after the command and the file
    const char* command;
    // Matched as a whole output line, not as a substring of a longer line.
    const char* line;   // a line qvx prints
    // Used where the output differs from the topic's readable text. The "all" lines print two
    // blanks between value and unit, but ReadableText merges the topic's blanks into one.
    const char* shown;  // how the topic writes it; null: as qvx prints it
};

// Topic file names under the help source folder, shared by several rows of the table.
const char* const kCompound = "Main Window - Compound Mode.htm";
const char* const kUnits = "Units and Conversions.htm";
const char* const kSimple = "Main Window - Simple Mode.htm";

// clang-format off
const Example kExamples[] = {
    // A speed through the component rows.
    {kCompound, {"--category", "Speed", "--value", "100", "--from", "length per time", "--in-first", "metre (m)", "--in-first-variant", "kilometre (km)", "--in-second", "hour (h)", "--in-amount", "2", "--to", "length per time", "--out-first", "metre (m)", "--out-first-variant", "kilometre (km)", "--out-second", "hour (h)"},
     "convert", "50", "The output shows 50: 50 kilometres per hour."},
    {kCompound, {"--category", "Speed", "--value", "100", "--from", "length per time", "--in-first", "metre (m)", "--in-first-variant", "kilometre (km)", "--in-second", "hour (h)", "--in-amount", "2", "--to", "length per time", "--out-first", "metre (m)", "--out-first-variant", "kilometre (km)", "--out-second", "hour (h)", "--out-amount", "2"},
     "convert", "100", "With the output amount set to 2 it shows 100 (per 2 hours)"},
    {kCompound, {"--category", "Speed", "--value", "100", "--from", "length per time", "--in-first", "metre (m)", "--in-first-variant", "kilometre (km)", "--in-second", "hour (h)", "--in-amount", "2", "--to", "length per time", "--out-first", "mile (mi)", "--out-second", "hour (h)"},
     "convert", "31.0685596118667", "it shows 31.0685596118667 miles per hour"},
    // Reciprocal rates between combined units.
    {kCompound, {"--category", "Fuel consumption", "--value", "7", "--from", "volume per length", "--in-first", "litre (L)", "--in-second", "metre (m)", "--in-second-variant", "kilometre (km)", "--in-amount", "100", "--to", "length per volume", "--out-first", "mile (mi)", "--out-second", "US gallon (gal US)"},
     "convert", "33.6020833333333", "the output shows 33.6020833333333 (miles per US gallon)"},
    {kCompound, {"--category", "Fuel consumption", "--value", "7", "--from", "volume per length", "--in-first", "litre (L)", "--in-second", "metre (m)", "--in-second-variant", "kilometre (km)", "--in-amount", "100", "--to", "length per volume", "--out-first", "mile (mi)", "--out-second", "imperial gallon (gal imp)"},
     "convert", "40.3544194759746", "it shows 40.3544194759746."},
    // Combined units turned round against the plain units.
    {kCompound, {"--category", "Speed", "--value", "5", "--from", "time per length (pace)", "--in-first", "minute (min)", "--in-second", "metre (m)", "--in-second-variant", "kilometre (km)", "--to", "kilometre per hour (km/h)"},
     "convert", "12", "Output unit kilometre per hour (km/h): the output shows 12."},
    {kCompound, {"--category", "Speed", "--value", "12", "--from", "kilometre per hour (km/h)", "--to", "time per length (pace)", "--out-first", "minute (min)", "--out-second", "metre (m)", "--out-second-variant", "kilometre (km)"},
     "convert", "5", "12 km/h into time per length (pace) with the same rows, shows 5."},
    {kCompound, {"--category", "Fuel consumption", "--value", "30", "--from", "length per volume", "--in-first", "mile (mi)", "--in-second", "US gallon (gal US)", "--to", "litre per 100 kilometres (L/100 km)"},
     "convert", "7.84048611111111", "litre per 100 kilometres (L/100 km): the output shows 7.84048611111111."},
    {kCompound, {"--category", "Fuel economy", "--value", "7", "--from", "volume per length", "--in-first", "litre (L)", "--in-second", "metre (m)", "--in-second-variant", "kilometre (km)", "--in-amount", "100", "--to", "mile per US gallon (mpg US)"},
     "convert", "33.6020833333333", "into mile per US gallon (mpg US) shows 33.6020833333333."},
    {kUnits, {"--category", "Fuel consumption", "--value", "7", "--from", "volume per length", "--in-first", "litre (L)", "--in-second", "metre (m)", "--in-second-variant", "kilometre (km)", "--in-amount", "100", "--to", "length per volume", "--out-first", "mile (mi)", "--out-second", "US gallon (gal US)"},
     "convert", "33.6020833333333", "7 L/100 km gives 33.6020833333333 miles per gallon."},
    {kUnits, {"--category", "Fuel consumption", "--value", "7", "--from", "litre per 100 kilometres (L/100 km)", "--to", "length per volume", "--out-first", "mile (mi)", "--out-second", "US gallon (gal US)"},
     "convert", "33.6020833333333", "With litre per 100 kilometres (L/100 km) as the input unit instead, type 7 and get the same result"},
    {kUnits, {"--category", "Fuel consumption", "--value", "30", "--from", "length per volume", "--in-first", "mile (mi)", "--in-second", "US gallon (gal US)", "--to", "litre per 100 kilometres (L/100 km)"},
     "convert", "7.84048611111111", "30 miles per US gallon give 7.84048611111111 L/100 km."},
    // Values typed as fractions, mixed numbers and arithmetic; the last one
    // finds its category by the units.
    {kSimple, {"--category", "Length", "--value", "3/8", "--from", "inch (in)", "--to", "metre (m)", "--to-variant", "centimetre (cm)"},
     "convert", "0.9525", "3/8 inch (in) into centimetre (cm) shows 0.9525;"},
    {kSimple, {"--category", "Length", "--value", "5 3/8", "--from", "inch (in)", "--to", "metre (m)", "--to-variant", "centimetre (cm)"},
     "convert", "13.6525", "5 3/8 inch (in) shows 13.6525 centimetre (cm);"},
    {kSimple, {"--value", "2*(3+4)", "--from", "foot (ft)", "--to", "inch (in)"},
     "convert", "168", "2*(3+4) foot (ft) in inch (in) shows 168."},
    {kSimple, {"--category", "Length", "--value", "3/8", "--from", "metre (m)", "--to", "metre (m)"},
     "convert", "0.375", "3/8 becomes 0.375."},
    // Temperatures.
    {kUnits, {"--category", "Temperature", "--value", "0", "--from", "Celsius(°C)", "--to", "kelvin (K)"},
     "convert", "273.15", "0 Celsius shows as 273.15 kelvin"},
    {kUnits, {"--category", "Temperature", "--value", "32", "--from", "Fahrenheit (°F)", "--to", "Rankine (°R)"},
     "convert", "491.67", "32 Fahrenheit as 491.67 Rankine"},
    {kUnits, {"--category", "Temperature", "--value", "20", "--from", "Réaumur (°r)", "--to", "Celsius(°C)"},
     "convert", "25", "20 Réaumur = 25 Celsius"},
    {kUnits, {"--category", "Temperature", "--value", "-40", "--from", "Celsius(°C)", "--to", "Fahrenheit (°F)"},
     "convert", "-40", "-40 Celsius = -40 Fahrenheit"},
    // The search list and the list of all results.
    {"Search Window.htm", {"foot (ft)"}, "search", "Length -> foot (ft)", nullptr},
    {"Search Window.htm", {"kilometre (km)"}, "search", "Length -> metre (m) -> kilometre (km)", nullptr},
    {"Show All Results Window.htm", {"--category", "Length", "--value", "5", "--from", "metre (m)", "--from-variant", "kilometre (km)"},
     "all", "16404.2  foot (ft)", "16404.2 foot (ft)"},
    {"Show All Results Window.htm", {"--category", "Length", "--value", "5", "--from", "metre (m)", "--from-variant", "kilometre (km)"},
     "all", "5000  - metre (m) - metre (m)", "5000 - metre (m) - metre (m)"},
    {"Show All Results Window.htm", {"--category", "Length", "--value", "5", "--from", "metre (m)", "--from-variant", "kilometre (km)"},
     "all", "Found: 41 items", nullptr},
};
// clang-format on

TEST(HelpExamples, ShowWhatTheProgramShowsOnTheFactoryDatabase) {
    // One scratch folder serves every run in the loop.
    ScratchFolder folder;
    for (const Example& example : kExamples) {
        // Names the topic and the expected line, so a failure points at its table row.
        SCOPED_TRACE(std::string(example.topic) + ": " + example.line);
        // The command and the factory database always come first; each row's own arguments follow.
        std::vector<std::string> args = {example.command, FACTORY_DATABASE_PATH};
        args.insert(args.end(), example.args.begin(), example.args.end());
        const QvxRun run = RunQvx(folder, args);
        // Any text on the error stream fails the example, even when the expected line is printed.
        EXPECT_EQ(run.err, "");
        // Wrapping both the output and the line in '\n' makes only whole lines match. "50" cannot
        // match inside "150" or "50.5". The last expected line must still end with a newline in
        // run.out.
        EXPECT_NE(("\n" + run.out).find("\n" + std::string(example.line) + "\n"), std::string::npos)
            << run.out;
        // A null shown means the topic states the line exactly as qvx prints it.
        const std::string shown = example.shown ? example.shown : example.line;
        // The topic is searched as readable text, so entities and line breaks in the HTML do not
        // hide a match.
        EXPECT_NE(Topic(example.topic).find(shown), std::string::npos)
            << "the topic does not say \"" << shown << "\"";
    }
}

}  // namespace
