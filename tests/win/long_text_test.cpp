// A definition of a megabyte: the window shows its start, "..." and its whole
// length, so that choosing the item answers at once; the file keeps it whole.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "convert/shown_text.h"
#include "mainwindow/main_dialog.h"
#include "resources/resource.h"
#include "store/qvx_file.h"
#include "tests/win/mode_test_fixture.h"
#include "tests/win/support/fixture_database.h"

using namespace quillon;

namespace {

using LongTextTest = ConverterWindowTest;

// The control's whole text, however long.
std::string WholeText(HWND dialog, int id) {
    // GetWindowTextLengthA counts no terminator, so one extra byte is allocated. The resize then
    // trims to the count GetWindowTextA really copied, which drops the trailing null.
    HWND control = ::GetDlgItem(dialog, id);
    std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The category text is one letter repeated 1 << 20 times. The unit text is CRLF-ended lines
// appended until it reaches at least that size. Both go through the definition box and the file.
TEST_F(LongTextTest, AMegabyteDefinitionIsShownCutAndKeptWhole) {
    const std::string categoryText(1 << 20, 'c');
    std::string unitText;
    while (unitText.size() < (1u << 20)) unitText += "A line of the unit's definition.\r\n";
    UnitDatabase source;
    CategoryNode& length = AddCategory(source, "Length");
    length.definition = categoryText;
    UnitNode& metre = AddUnit(source, length, "metre", true);
    metre.refUnitName = "metre";
    metre.definition = unitText;
    Open(source);

    Choose(IDC_CATEGORY, "Length");
    // The box holds ShownDefinition's rendering, not the raw text. Choosing the category shows its
    // definition, and moving focus to the input unit selector switches the box to the unit's.
    EXPECT_EQ(WholeText(hwnd, IDC_DEFINITION), ShownDefinition(categoryText));
    Focus(IDC_INPUT_UNIT);
    EXPECT_EQ(WholeText(hwnd, IDC_DEFINITION), ShownDefinition(unitText));
    EXPECT_NE(WholeText(hwnd, IDC_DEFINITION)
                  .find("(The whole text has " + std::to_string(unitText.size())),
              std::string::npos);

    // The read must return 1, and both stored texts must equal the originals byte for byte, not
    // the shortened form the box shows.
    UnitDatabase file;
    ASSERT_EQ(ReadDatabase(file, std::string("data.qvx")), 1);
    EXPECT_EQ(file.categories[0]->definition, categoryText);
    EXPECT_EQ(file.categories[0]->units[0]->definition, unitText);
}

}  // namespace
