// The portable extended number against x87 results computed on x86 with
// long double (portable/x87_results.inc): every basic operation to the bit,
// the library functions to one unit in the last place, decimal text both
// ways, and whole formulas through the engine in whichever number type the
// build uses.
#include "formula/formula_engine.h"
#include "formula/math_errors.h"
#include "formula/portable_extended.h"

#include <QTest>

#include <cstdint>
#include <cstdio>
#include <string>

using plotwerk::PortableExtended;
using plotwerk::TUInt128;

namespace {

enum class Op {
    Add,
    Sub,
    Mul,
    Div,
    Less,
    Equal,
    Sqrt,
    Trunc,
    Floor,
    ToDouble,
    ToInt,
    Fmod,
    FromInt,
    FromDouble,
    Sin,
    Cos,
    Tan,
    Atan,
    Atan2,
    Exp,
    Log,
    Log10,
    Pow
};

struct TCase {
    Op Operation;
    unsigned ASe;
    unsigned long long ASig;
    unsigned BSe;
    unsigned long long BSig;
    unsigned RSe;
    unsigned long long RSig;
};

struct TTextCase {
    unsigned Se;
    unsigned long long Sig;
    int Precision;
    const char* Text;
};

struct TParseCase {
    const char* Text;
    int Status; // 0 a value, 1 not a number, 2 beyond the range
    unsigned Se;
    unsigned long long Sig;
};

struct TFormulaCase {
    const char* Text;
    unsigned XSe;
    unsigned long long XSig;
    int Status; // 0 a value, 1 division by zero
    unsigned RSe;
    unsigned long long RSig;
};

#include "portable/x87_results.inc"

PortableExtended Make(unsigned se, unsigned long long sig)
{
    return PortableExtended::FromBits(static_cast<std::uint16_t>(se), sig);
}

PortableExtended Apply(Op op, PortableExtended a, PortableExtended b)
{
    using namespace plotwerk;
    switch (op) {
    case Op::Add: return a + b;
    case Op::Sub: return a - b;
    case Op::Mul: return a * b;
    case Op::Div: return a / b;
    case Op::Less: return a < b ? 1 : 0;
    case Op::Equal: return a == b ? 1 : 0;
    case Op::Sqrt: return sqrt(a);
    case Op::Trunc: return trunc(a);
    case Op::Floor: return floor(a);
    case Op::ToDouble: return static_cast<double>(a);
    case Op::ToInt: return static_cast<long long>(a);
    case Op::Fmod: return fmod(a, b);
    case Op::FromInt: return PortableExtended(static_cast<long long>(a));
    case Op::FromDouble: return PortableExtended(static_cast<double>(a));
    case Op::Sin: return sin(a);
    case Op::Cos: return cos(a);
    case Op::Tan: return tan(a);
    case Op::Atan: return atan(a);
    case Op::Atan2: return atan2(a, b);
    case Op::Exp: return exp(a);
    case Op::Log: return log(a);
    case Op::Log10: return log10(a);
    case Op::Pow: return pow(a, b);
    }
    return 0;
}

bool IsLibraryFunction(Op op) { return op >= Op::Sin; }

// Units in the last place between two finite values of one sign.
unsigned long long UlpDistance(PortableExtended a, PortableExtended b)
{
    const auto key = [](PortableExtended v) {
        return (static_cast<TUInt128>(v.SignExponent() & 0x7FFF) << 63) |
               (v.Significand() & ~(1ULL << 63));
    };
    const TUInt128 ka = key(a), kb = key(b);
    const TUInt128 d = ka > kb ? ka - kb : kb - ka;
    return d > 1000 ? 1000 : static_cast<unsigned long long>(d);
}

QString Bits(PortableExtended v)
{
    return QString::asprintf("%04X:%016llX", v.SignExponent(),
                             static_cast<unsigned long long>(v.Significand()));
}

bool SameBits(PortableExtended a, PortableExtended b)
{
    // Every NaN is one answer here: the engine never shows a NaN's payload.
    if (a.IsNan() || b.IsNan())
        return a.IsNan() && b.IsNan();
    return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

} // namespace

class TstPortableExtended : public QObject {
    Q_OBJECT

private slots:
    void operations_data()
    {
        QTest::addColumn<int>("index");
        int i = 0;
        for (const TCase& c : kCases) {
            static_cast<void>(c);
            QTest::addRow("%d", i) << i;
            ++i;
        }
    }

    // Each row: the operation on the operands gives the x87 result.
    void operations()
    {
        QFETCH(int, index);
        const TCase& c = kCases[index];
        const PortableExtended a = Make(c.ASe, c.ASig), b = Make(c.BSe, c.BSig);
        const PortableExtended expected = Make(c.RSe, c.RSig);
        const PortableExtended got = Apply(c.Operation, a, b);
        const QString message = QStringLiteral("op %1 of %2, %3: got %4, x87 %5")
                                    .arg(static_cast<int>(c.Operation))
                                    .arg(Bits(a), Bits(b), Bits(got), Bits(expected));
        if (IsLibraryFunction(c.Operation) && !SameBits(got, expected)) {
            // The C library's own last bit is the one freedom allowed.
            QVERIFY2(expected.IsFinite() && got.IsFinite() && got.SignBit() == expected.SignBit() &&
                         UlpDistance(got, expected) <= 1,
                     qPrintable(message));
            return;
        }
        QVERIFY2(SameBits(got, expected), qPrintable(message));
    }

    void text_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < static_cast<int>(std::size(kTexts)); ++i)
            QTest::addRow("%s/%d", kTexts[i].Text, kTexts[i].Precision) << i;
    }

    // The text printf writes with "%.*Le" for the same value.
    void text()
    {
        QFETCH(int, index);
        const TTextCase& c = kTexts[index];
        QCOMPARE(plotwerk::ScientificText(Make(c.Se, c.Sig), c.Precision), std::string(c.Text));
    }

    void parse_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < static_cast<int>(std::size(kParses)); ++i)
            QTest::addRow("%s", kParses[i].Text) << i;
    }

    // Decimal text read as from_chars reads it into long double.
    void parse()
    {
        QFETCH(int, index);
        const TParseCase& c = kParses[index];
        const std::string text = c.Text;
        PortableExtended v;
        const auto r = plotwerk::ParseDecimal(text.data(), text.data() + text.size(), v);
        const int status = r == plotwerk::DecimalParse::Ok        ? 0
                           : r == plotwerk::DecimalParse::Invalid ? 1
                                                                  : 2;
        QCOMPARE(status, c.Status);
        if (status == 0)
            QCOMPARE(Bits(v), Bits(Make(c.Se, c.Sig)));
    }

    void formulas_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < static_cast<int>(std::size(kFormulas)); ++i)
            QTest::addRow("%s", kFormulas[i].Text) << i;
    }

    // Whole formulas through the engine, in the build's Extended.
    void formulas()
    {
        QFETCH(int, index);
        const TFormulaCase& c = kFormulas[index];
        plotwerk::TFormulaEngine engine;
        engine.SetVariables({"x"});
        engine.SetFormula(c.Text);
        const plotwerk::Extended x(static_cast<long double>(Make(c.XSe, c.XSig)));
        const plotwerk::Extended args[] = {x};
        if (c.Status == 1) {
            QVERIFY_THROWS_EXCEPTION(plotwerk::EZeroDivide, engine.Calc(args));
            return;
        }
        const PortableExtended got(static_cast<long double>(engine.Calc(args)));
        QCOMPARE(Bits(got), Bits(Make(c.RSe, c.RSig)));
    }

    // Conversions to and from long double keep every bit.
    void longDoubleRoundTrip()
    {
        for (const TCase& c : kCases) {
            const PortableExtended a = Make(c.ASe, c.ASig);
            const PortableExtended back(static_cast<long double>(a));
            QVERIFY2(SameBits(a, back), qPrintable(Bits(a)));
        }
    }
};

QTEST_APPLESS_MAIN(TstPortableExtended)
#include "tst_portable_extended.moc"
