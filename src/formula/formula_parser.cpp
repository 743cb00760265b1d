// The formula scanner and recursive-descent parser: turns the lower-cased
// formula text into a tree of TFormulaNode records, resolving function names
// to node kinds and variable names to indices into Variables.
//
// Errors go through ParseError, which sets FormulaError and throws; every
// level (ParseExpression) and every factor catches what is raised inside it,
// frees what it had built and returns nil, so no exception leaves the parse.
// Parsing may go on after an error; SetFormula then discards the tree.
//
// Before every ParseError, and where a parse ends unbalanced or meets a name
// that Variables lacks, NoteFault keeps where and why for the user; only the
// first fault of a parse counts. The path of a good formula pays one store
// per token for it.
#include "formula/formula_engine.h"

#include "formula/decimal_separator.h"
#include "formula/function_names.h"

#include <memory>
#include <string_view>
#include <utility>

namespace plotwerk {

namespace {

// What ParseError throws; never leaves the parser.
struct TParseFailure {
    std::string Message;
};

// Deeper nesting than this is rejected as a syntax error: each "(" costs
// three stack frames of the parser, and real formulas never come near it.
constexpr std::int32_t kMaxNesting = 256;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_';
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The whole UTF-8 character that starts at the 0-based byte index.
std::string CharacterAt(const std::string& text, std::size_t index)
{
    if (index >= text.size())
        return {};
    const auto lead = static_cast<unsigned char>(text[index]);
    std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return text.substr(index, length);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

} // namespace

void TFormulaEngine::NoteFault(TFaultReason reason, std::int32_t position, std::string subject)
{
    if (FFault)
        return;
    FFault.Reason = reason;
    FFault.Position = CharacterIndex(FFormula, static_cast<std::size_t>(position - 1));
    FFault.Subject = std::move(subject);
}

void TFormulaEngine::ParseError(const std::string& message)
{
    FormulaError = true;
    throw TParseFailure{message};
}

PFormulaNode TFormulaEngine::ParseExpression(const std::string& text)
{
    // A tree under construction that frees itself when a level gives up.
    struct TFree {
        void operator()(PFormulaNode n) const { FreeTree(n); }
    };
    using TOwned = std::unique_ptr<TFormulaNode, TFree>;

    // The activation's current token.
    std::uint32_t kind = kEnd;
    std::string tokenText;
    std::int32_t tokenStart = 1;

    const auto NewNode = [](std::uint32_t k, std::string str, PFormulaNode left,
                            PFormulaNode right) {
        auto* n = new TFormulaNode;
        n->Kind = k;
        n->Str = std::move(str);
        n->LeftNode = left;
        n->RightNode = right;
        return TOwned(n);
    };

    const auto At = [&](std::int32_t position) -> char {
        return (position >= 1 && static_cast<std::size_t>(position) <= text.size())
                   ? text[static_cast<std::size_t>(position) - 1]
                   : '\0';
    };
    const auto Exists = [&](std::int32_t position) {
        return position >= 1 && static_cast<std::size_t>(position) <= text.size();
    };

    const auto Fail = [&](TFaultReason reason, std::string subject = {}) {
        NoteFault(reason, tokenStart, std::move(subject));
        ParseError("");
    };
    const auto Unexpected = [&] {
        Fail(TFaultReason::UnexpectedCharacter,
             CharacterAt(text, static_cast<std::size_t>(tokenStart - 1)));
    };
    // The current token stands where a number, a name or "(" belongs.
    const auto OperandFault = [&] {
        if (kind == kEnd && FLastToken == kEnd) {
            NoteFault(TFaultReason::EmptyFormula, 1);
            ParseError("");
        }
        if (kind == kClose && FNesting == 0)
            Fail(TFaultReason::SurplusClose);
        if (kind == kEnd || kind == kClose || kind == kMul || kind == kDiv || kind == kPower)
            Fail(TFaultReason::MissingOperand);
        Unexpected();
    };

    // Reads a number literal from the digit at FPosition. Its own errors
    // end the number where they were found; FormulaError stays set.
    const auto ScanNumber = [&]() -> std::string {
        std::string number;
        const char separator = DecimalSeparator();
        const auto Take = [&] { number += At(FPosition++); };
        const auto Broken = [&](const char* message) {
            NoteFault(TFaultReason::BadNumber, FPosition, number);
            ParseError(message);
        };
        try {
            while (Exists(FPosition) && IsDigit(At(FPosition)))
                Take();
            if (Exists(FPosition) && At(FPosition) == separator) {
                Take();
                if (!(Exists(FPosition) && IsDigit(At(FPosition))))
                    Broken("Ungültig Zahl");
                while (Exists(FPosition) && IsDigit(At(FPosition)))
                    Take();
            }
            if (Exists(FPosition) && (At(FPosition) == 'e' || At(FPosition) == 'E')) {
                Take();
                if (!Exists(FPosition))
                    Broken("Wrong number.");
                if (At(FPosition) == '+' || At(FPosition) == '-')
                    Take();
                if (!(Exists(FPosition) && IsDigit(At(FPosition))))
                    Broken("Ungültig Zahl");
                while (Exists(FPosition) && IsDigit(At(FPosition)))
                    Take();
            }
        } catch (const TParseFailure&) {
        }
        return number;
    };

    const auto NextToken = [&] {
        while (At(FPosition) == ' ')
            ++FPosition;
        tokenStart = FPosition;
        if (!Exists(FPosition)) {
            kind = kEnd;
            tokenText.clear();
            return;
        }
        tokenText.clear();
        const char c = At(FPosition);
        switch (c) {
        case '(':
            kind = kOpen;
            ++FPosition;
            break;
        case ')':
            kind = kClose;
            ++FPosition;
            break;
        case '+':
            kind = kAdd;
            ++FPosition;
            break;
        case '*':
            kind = kMul;
            ++FPosition;
            break;
        case '/':
            kind = kDiv;
            ++FPosition;
            break;
        case '^':
            kind = kPower;
            ++FPosition;
            break;
        case '-':
            ++FPosition;
            kind = kSub;
            if (Exists(FPosition) && IsDigit(At(FPosition)) &&
                (FLastToken == kEnd || FLastToken == kOpen)) {
                kind = kNumber;
                tokenText = "-" + ScanNumber();
            }
            break;
        default:
            if (IsDigit(c)) {
                kind = kNumber;
                tokenText = ScanNumber();
            } else if (IsNameChar(c)) {
                const std::int32_t start = FPosition;
                while (Exists(FPosition) && IsNameChar(At(FPosition)))
                    ++FPosition;
                const std::string_view name(text.data() + start - 1,
                                            static_cast<std::size_t>(FPosition - start));
                kind = FunctionKindNamed(name);
                if (kind != 0)
                    tokenText = name;
                else
                    kind = kVariable;
                if (kind == kVariable) {
                    long index = -1;
                    for (std::size_t i = 0; i < FVariables.size(); ++i)
                        if (EqualIgnoringCase(FVariables[i], name)) {
                            index = static_cast<long>(i);
                            break;
                        }
                    tokenText = std::to_string(index);
                    if (index < 0)
                        NoteFault(TFaultReason::UnknownName, start, std::string(name));
                }
            } else {
                // No rule covers this character (a tab, a separator that is
                // not the decimal one, '#', a byte of a non-ASCII letter...):
                // it is consumed and the formula is rejected right here. A
                // point or comma after a digit is a number written with the
                // separator the formulas do not use.
                ++FPosition;
                if ((c == '.' || c == ',') && IsDigit(At(tokenStart - 1))) {
                    std::int32_t first = tokenStart;
                    while (IsDigit(At(first - 1)))
                        --first;
                    Fail(TFaultReason::BadNumber,
                         text.substr(static_cast<std::size_t>(first - 1),
                                     static_cast<std::size_t>(tokenStart - first + 1)));
                }
                Unexpected();
            }
        }
        FPrevToken = FLastToken;
        FLastToken = kind;
    };

    const auto ParseFactor = [&]() -> PFormulaNode {
        TOwned result;
        try {
            if (kind == kOpen) {
                if (FNesting >= kMaxNesting)
                    Unexpected();
                ++FNesting;
                result.reset(ParseExpression(text));
            } else {
                const bool isFunction = kind >= kCos && kind <= kLog;
                if (kind != kNumber && kind != kVariable && !isFunction)
                    OperandFault();
                const std::uint32_t primaryKind = kind;
                std::string primaryText = tokenText;
                if (isFunction) {
                    NextToken();
                    if (kind != kOpen)
                        Fail(TFaultReason::MissingOpen);
                    if (FNesting >= kMaxNesting)
                        Unexpected();
                    ++FNesting;
                    result = NewNode(primaryKind, std::move(primaryText), nullptr, nullptr);
                    result->LeftNode = ParseExpression(text);
                } else {
                    result = NewNode(primaryKind, std::move(primaryText), nullptr, nullptr);
                }
            }
            NextToken();
            while (kind == kPower) {
                NextToken();
                bool parenthesised = false;
                if (kind == kOpen) {
                    parenthesised = true;
                    NextToken();
                }
                if (parenthesised && kind == kClose)
                    Fail(TFaultReason::MissingOperand);
                if (kind != kNumber && kind != kVariable)
                    OperandFault();
                TOwned exponent = NewNode(kind, tokenText, nullptr, nullptr);
                result = NewNode(kPower, {}, result.release(), exponent.release());
                if (parenthesised) {
                    NextToken();
                    if (kind != kClose)
                        Fail(TFaultReason::MissingClose);
                }
                NextToken();
            }
        } catch (const TParseFailure&) {
            return nullptr;
        }
        return result.release();
    };

    // ParseTerm catches nothing: what it raises ends the level.
    const auto ParseTerm = [&]() -> TOwned {
        bool negated = false;
        NextToken();
        if (FPrevToken == kEnd || FPrevToken == kOpen) {
            if (kind == kSub) {
                negated = true;
                NextToken();
            }
            if (kind == kAdd)
                NextToken();
        }
        TOwned node(ParseFactor());
        while (kind == kMul || kind == kDiv) {
            const std::uint32_t op = kind;
            NextToken();
            TOwned right(ParseFactor());
            node = NewNode(op, {}, node.release(), right.release());
        }
        if (negated)
            node = NewNode(kNegate, {}, node.release(), nullptr);
        return node;
    };

    TOwned tree;
    try {
        tree = ParseTerm();
        for (;;) {
            if (kind == kEnd || kind == kClose) {
                if (kind == kClose && --FNesting < 0)
                    NoteFault(TFaultReason::SurplusClose, tokenStart);
                if (kind == kEnd && FNesting > 0)
                    NoteFault(TFaultReason::MissingClose, tokenStart);
                return tree.release();
            }
            if (kind == kAdd || kind == kSub) {
                const std::uint32_t op = kind;
                TOwned right = ParseTerm();
                tree = NewNode(op, {}, tree.release(), right.release());
            } else {
                Unexpected();
            }
        }
    } catch (const TParseFailure&) {
        return nullptr;
    }
}

} // namespace plotwerk
