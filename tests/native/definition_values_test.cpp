// Definition texts that state a unit's value ("exactly 0.3048 m", "about
// 4046.8726 m²") against the factors that carry it: the number stated is read
// back and compared with what the relations give, exactly for "exactly" and to
// the digits written for "about", so that a text and its value cannot drift
// apart unseen.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "convert/category_index.h"
#include "convert/temperature.h"
#include "convert/walk.h"
#include "store/qvx_file.h"
#include "tests/native/store_test_support.h"

using namespace quillon;

#ifndef FACTORY_DATABASE_PATH
#error "FACTORY_DATABASE_PATH names the factory database"
#endif

namespace {

// Windows-1252 bytes the texts use.
constexpr char kTimes = '\xD7';
constexpr char kEllipsis = '\x85';
constexpr char kSquared = '\xB2';
constexpr char kCubed = '\xB3';

// Several rounded operations lie between a text's expression and the factors
// of a chain; a text that is a rounding of the value is further off than this.
constexpr double kExactTolerance = 4e-15;

constexpr double kPi = 3.14159265358979323846;

// What a text states: the expression after "exactly" or "about", and its value.
struct Statement {
    double value = 0.0;
    std::string text;  // the expression as written
    // For a single decimal number (times a power of ten): half a unit in its
    // last digit, the most a correct rounding can be off by. 0 otherwise.
    double halfLastDigit = 0.0;
};

// Reads arithmetic as the texts write it: numbers grouped in threes by
// blanks ("10 000", "0.092 903 04"), a last digit repeated for ever
// ("0.333…"), "pi", "10^-5", "²" and "³", "×", "/", "+", "-", brackets, and a
// number or bracket followed by "pi" or a bracket multiplied ("2 pi").
class ExpressionReader {
   public:
    ExpressionReader(const std::string& text, std::size_t at) : m_text(text), m_at(at) {}

    std::optional<double> Expression() {
        std::optional<double> value = Term();
        while (value) {
            const std::size_t save = m_at;
            SkipBlanks();
            const char op = Peek();
            if ((op != '+' && op != '-') || Peek(1) != ' ') {
                m_at = save;
                break;
            }
            ++m_at;
            const std::optional<double> right = Term();
            if (!right) {
                m_at = save;
                break;
            }
            value = op == '+' ? *value + *right : *value - *right;
        }
        return value;
    }

    std::size_t At() const { return m_at; }
    int NumbersRead() const { return m_numbers; }
    int OperationsRead() const { return m_operations; }
    // Digits after the point of the last number read, and its power of ten.
    int LastFractionDigits() const { return m_lastFractionDigits; }
    int LastPowerOfTen() const { return m_lastPowerOfTen; }

   private:
    char Peek(std::size_t ahead = 0) const {
        return m_at + ahead < m_text.size() ? m_text[m_at + ahead] : '\0';
    }
    bool Digit(std::size_t ahead = 0) const {
        return std::isdigit(static_cast<unsigned char>(Peek(ahead))) != 0;
    }
    void SkipBlanks() {
        while (Peek() == ' ') ++m_at;
    }
    bool StartsPi() const {
        return Peek() == 'p' && Peek(1) == 'i' &&
               !std::isalpha(static_cast<unsigned char>(Peek(2)));
    }

    std::optional<double> Term() {
        std::optional<double> value = Power();
        while (value) {
            const std::size_t save = m_at;
            SkipBlanks();
            const char op = Peek();
            std::optional<double> right;
            if (op == kTimes || op == '/') {
                ++m_at;
                right = Power();
                if (right) {
                    value = op == kTimes ? *value * *right : *value / *right;
                    if (!(op == kTimes && m_lastPowerOfTenOnly)) ++m_operations;
                    continue;
                }
            } else if (StartsPi() || op == '(') {
                right = Power();
                if (right) {
                    value = *value * *right;
                    ++m_operations;
                    continue;
                }
            }
            m_at = save;
            break;
        }
        return value;
    }

    // A primary with an optional power: "^n", "²" or "³".
    std::optional<double> Power() {
        m_lastPowerOfTenOnly = false;
        const int fractionDigitsBefore = m_lastFractionDigits;
        std::optional<double> value = Primary();
        if (!value) return value;
        if (Peek() == kSquared || Peek() == kCubed) {
            const int exponent = Peek() == kSquared ? 2 : 3;
            ++m_at;
            ++m_operations;
            return std::pow(*value, exponent);
        }
        if (Peek() == '^') {
            std::size_t end = m_at + 1;
            if (end < m_text.size() && m_text[end] == '-') ++end;
            const std::size_t digits = end;
            while (end < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[end]))) {
                ++end;
            }
            if (end == digits) return std::nullopt;
            const int exponent = std::stoi(m_text.substr(m_at + 1, end - m_at - 1));
            m_at = end;
            if (*value == 10.0) {
                // A power of ten scales the number before it, whose digits count.
                --m_numbers;
                m_lastFractionDigits = fractionDigitsBefore;
                m_lastPowerOfTen = exponent;
                m_lastPowerOfTenOnly = true;
                return std::stod("1e" + std::to_string(exponent));
            }
            ++m_operations;
            return std::pow(*value, exponent);
        }
        return value;
    }

    std::optional<double> Primary() {
        SkipBlanks();
        if (Peek() == '(') {
            ++m_at;
            const std::optional<double> value = Expression();
            SkipBlanks();
            if (!value || Peek() != ')') return std::nullopt;
            ++m_at;
            return value;
        }
        if (StartsPi()) {
            m_at += 2;
            return kPi;
        }
        return Number();
    }

    std::optional<double> Number() {
        if (!Digit()) return std::nullopt;
        std::string digits;
        const auto takeDigits = [&] {
            while (Digit()) digits += m_text[m_at++];
        };
        // A blank followed by exactly `width` digits (at most, after the point)
        // continues the number.
        const auto group = [&](bool fraction) {
            std::size_t n = 0;
            while (Digit(1 + n)) ++n;
            if (Peek() != ' ' || n == 0 || (fraction ? n > 3 : n != 3)) return false;
            ++m_at;
            takeDigits();
            return true;
        };
        takeDigits();
        while (group(false)) {
        }
        int fractionDigits = 0;
        if (Peek() == '.' && Digit(1)) {
            digits += m_text[m_at++];
            const std::size_t before = digits.size();
            takeDigits();
            while (group(true)) {
            }
            fractionDigits = static_cast<int>(digits.size() - before);
        }
        if (Peek() == kEllipsis) {
            // The last digit repeats: enough of it for a double.
            ++m_at;
            digits += std::string(20, digits.back());
            fractionDigits = -1;
        }
        ++m_numbers;
        m_lastFractionDigits = fractionDigits;
        m_lastPowerOfTen = 0;
        return std::stod(digits);
    }

    const std::string& m_text;
    std::size_t m_at;
    int m_numbers = 0;
    int m_operations = 0;
    int m_lastFractionDigits = 0;
    int m_lastPowerOfTen = 0;
    bool m_lastPowerOfTenOnly = false;
};

// The symbol in a unit's or variant's name: the text in its last brackets.
std::string SymbolOf(const std::string& name) {
    if (name.empty() || name.back() != ')') return {};
    int depth = 0;
    for (std::size_t i = name.size(); i-- > 0;) {
        if (name[i] == ')') ++depth;
        if (name[i] == '(' && --depth == 0) return name.substr(i + 1, name.size() - i - 2);
    }
    return {};
}

// A unit (and variant) of a category with the product of its chain to the
// default, for the symbol it is written with.
struct Symbolled {
    std::string symbol;
    double product = 0.0;
};

class CategoryTexts {
   public:
    explicit CategoryTexts(const CategoryNode& category) : m_category(category), m_index(category) {
        for (const auto& unit : category.units) {
            if (!ConvertsByFactor(*unit)) continue;
            if (unit->variants.empty()) {
                Add(unit->name, *unit, nullptr);
                continue;
            }
            for (const auto& variant : unit->variants) Add(variant->name, *unit, variant.get());
        }
    }

    // Every statement of the category's texts that disagrees with the factors.
    void Check(std::vector<std::string>& problems) const {
        for (const auto& unit : m_category.units) {
            if (!ConvertsByFactor(*unit)) continue;
            if (unit->variants.empty()) {
                CheckText(*unit, *unit, nullptr, problems);
                continue;
            }
            for (const auto& variant : unit->variants) {
                CheckText(*variant, *unit, variant.get(), problems);
                // The unit's own text speaks of its default variant.
                if (variant->isDefault) CheckText(*unit, *unit, variant.get(), problems);
            }
        }
    }

    int statementsChecked = 0;

   private:
    bool ConvertsByFactor(const UnitNode& unit) const {
        return m_category.isBasic != 0 || unit.isPlain != 0;
    }

    std::optional<double> Product(const UnitNode& unit, const VariantNode* variant) const {
        const WalkResult walk = WalkToDefault(m_index, &unit, variant, 1.0, WalkRule::Factor);
        if (!walk.completed) return std::nullopt;
        return walk.value;
    }

    void Add(const std::string& name, const UnitNode& unit, const VariantNode* variant) {
        const std::string symbol = SymbolOf(name);
        if (symbol.empty()) return;
        for (const Symbolled& known : m_symbols) {
            if (known.symbol == symbol) return;  // the first of a symbol counts
        }
        if (const std::optional<double> product = Product(unit, variant)) {
            m_symbols.push_back({symbol, *product});
        }
    }

    // The longest known symbol that text continues with at `at`, standing as a
    // word of its own.
    const Symbolled* SymbolAt(const std::string& text, std::size_t at) const {
        const Symbolled* best = nullptr;
        for (const Symbolled& known : m_symbols) {
            if (text.compare(at, known.symbol.size(), known.symbol) != 0) continue;
            const std::size_t end = at + known.symbol.size();
            const char next = end < text.size() ? text[end] : '\0';
            const char after = end + 1 < text.size() ? text[end + 1] : '\0';
            const bool boundary = next == '\0' || next == ' ' || next == ',' || next == ';' ||
                                  next == ')' || (next == '.' && (after == '\0' || after == ' '));
            if (boundary && (!best || known.symbol.size() > best->symbol.size())) best = &known;
        }
        return best;
    }

    void CheckText(const UnitRecord& owner, const UnitNode& unit, const VariantNode* variant,
                   std::vector<std::string>& problems) const {
        if (!owner.definition) return;
        const std::string& text = *owner.definition;
        const std::optional<double> own = Product(unit, variant);
        if (!own) return;
        for (const std::string word : {"exactly ", "about "}) {
            const bool exact = word == "exactly ";
            for (std::size_t found = text.find(word); found != std::string::npos;
                 found = text.find(word, found + 1)) {
                if (found > 0 && std::isalpha(static_cast<unsigned char>(text[found - 1])))
                    continue;
                // "exactly X unit = Y unit2 = …": each value in turn.
                std::size_t at = found + word.size();
                while (CheckStatement(owner, text, at, exact, *own, problems)) {
                    if (text.compare(at, 3, " = ") != 0) break;
                    at += 3;
                }
            }
        }
    }

    // Checks the statement at `at` (an expression and a known symbol); moves
    // `at` past it. False when there is none.
    bool CheckStatement(const UnitRecord& owner, const std::string& text, std::size_t& at,
                        bool exact, double own, std::vector<std::string>& problems) const {
        ExpressionReader reader(text, at);
        const std::optional<double> stated = reader.Expression();
        if (!stated || reader.At() >= text.size() || text[reader.At()] != ' ') return false;
        const Symbolled* symbol = SymbolAt(text, reader.At() + 1);
        if (!symbol) return false;
        const std::string expression = text.substr(at, reader.At() - at);
        at = reader.At() + 1 + symbol->symbol.size();

        const double expected = own / symbol->product;
        double tolerance = kExactTolerance * std::fabs(expected);
        if (!exact) {
            // Only a plain number states its digits; anything else is a hint.
            if (reader.NumbersRead() != 1 || reader.OperationsRead() != 0 ||
                reader.LastFractionDigits() < 0) {
                return true;
            }
            const double half =
                0.5 * std::pow(10.0, reader.LastPowerOfTen() - reader.LastFractionDigits());
            // A whole number may end in zeros that are no digits of its own.
            tolerance = half * (1 + 1e-9);
        }
        ++const_cast<CategoryTexts*>(this)->statementsChecked;
        if (std::fabs(*stated - expected) > tolerance) {
            char line[512];
            std::snprintf(
                line, sizeof line, "%s / %s: \"%s%s %s\" is %.17g, the factors give %.17g",
                m_category.name.c_str(), owner.name.c_str(), exact ? "exactly " : "about ",
                expression.c_str(), symbol->symbol.c_str(), *stated, expected);
            problems.push_back(line);
        }
        return true;
    }

    const CategoryNode& m_category;
    const CategoryIndex m_index;
    std::vector<Symbolled> m_symbols;
};

struct TextCheck {
    std::vector<std::string> problems;
    int statements = 0;
};

// Every category's units that convert by factors: the temperatures state
// formulas, and the combined units of compound categories their rows.
TextCheck CheckDefinitionValues(const UnitDatabase& db) {
    TextCheck check;
    for (const auto& category : db.categories) {
        if (category->isBasic != 0 && category->name == kTemperatureCategoryName) continue;
        CategoryTexts texts(*category);
        texts.Check(check.problems);
        check.statements += texts.statementsChecked;
    }
    return check;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

TEST(DefinitionValues, FactoryTextsStateTheirUnitsValues) {
    UnitDatabase db;
    ASSERT_EQ(ReadDatabase(db, std::string(FACTORY_DATABASE_PATH)), 1);
    const TextCheck check = CheckDefinitionValues(db);
    EXPECT_TRUE(check.problems.empty()) << Joined(check.problems);
    // The texts were read, not skipped: most of the factory's statements.
    EXPECT_GT(check.statements, 300);
}

// The check itself: a small category with texts right and wrong.
TEST(DefinitionValues, AWrongTextIsFound) {
    UnitDatabase db;
    CategoryNode& length = store_test::AddCategory(db, "Length");
    const auto unit = [&](const std::string& name, double factor, const std::string& to,
                          const char* definition) -> UnitNode& {
        UnitNode& node = store_test::AddUnit(db, length, name);
        node.factor = factor;
        node.refUnitName = to;
        node.definition = CopyDefinition(definition);
        return node;
    };
    unit("metre (m)", 1, "metre (m)", "The base unit.").isDefault = 1;
    unit("foot (ft)", 0.3048, "metre (m)", "Exactly: exactly 0.3048 m (NIST).");
    unit("inch (in)", 0.0254, "metre (m)", "exactly 1/12 ft = 2.54 \xD7 10^-2 m, about 0.025 m.");
    unit("third (th)", 1.0 / 3, "metre (m)", "exactly 0.333\x85 m, about 0.333 m.");
    unit("mile (mi)", 5280, "foot (ft)", "exactly 5280 ft, about 1609.3 m.");
    unit("chain (ch)", 20.1168, "metre (m)", "exactly 66 ft = 20.116 m");  // the second is wrong
    unit("yard (yd)", 0.9144, "metre (m)", "about 0.915 m, exactly (3 \xD7 12)\xB2 in/1296");
    unit("rod (rd)", 5.0292, "metre (m)", "about 5.03 m.");
    unit("fathom (ftm)", 1.8288, "metre (m)", "exactly 1.829 m");  // a rounding called exact

    const TextCheck check = CheckDefinitionValues(db);
    ASSERT_EQ(check.problems.size(), 3u) << Joined(check.problems);
    EXPECT_NE(check.problems[0].find("chain (ch): \"exactly 20.116 m\""), std::string::npos)
        << check.problems[0];
    EXPECT_NE(check.problems[1].find("yard (yd): \"about 0.915 m\""), std::string::npos)
        << check.problems[1];
    EXPECT_NE(check.problems[2].find("fathom (ftm): \"exactly 1.829 m\""), std::string::npos)
        << check.problems[2];
    // foot 1, inch 3, third 2, mile 2, chain 2, yard 1 (its "in/1296" is no
    // symbol), rod 1, fathom 1.
    EXPECT_EQ(check.statements, 13);
}

}  // namespace
