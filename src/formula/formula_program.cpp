// Compiles an expression tree into the two instruction lists of TProgram
// (formula_program.h). Trees can be as deep as a formula is long ("x+x+...")
// so every walk here uses an explicit stack instead of recursion.
#include "formula/formula_program.h"

#include "formula/formula_literals.h"
#include "formula/text_to_extended.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plotwerk {

namespace {

bool IsLeaf(PFormulaNode n) { return n->Kind == kNumber || n->Kind == kVariable; }

bool IsFunction(std::uint32_t kind) { return kind >= kCos && kind <= kLog; }

} // namespace

// Whether the fast run of ins turns every non-finite operand into a
// non-finite value (or abandons the run), as its failures make non-finite
// values too. A quotient keeps only a non-finite dividend: finite over
// infinite is 0. So its divisor must be a leaf, or one operation on a
// variable that is non-finite only where the variable is, quietly.
bool TFormulaEngine::TProgram::KeepsNonFinite(const TInstruction& ins)
{
    switch (ins.Code) {
    case Op::DivS:
    case Op::DivRC:
    case Op::DivRV: // divisor computed
    case Op::PowOne:
    case Op::PowV:
    case Op::Sgn:
    case Op::Heaviside: return false;
    case Op::PowInt: return static_cast<std::int32_t>(ins.Index) > 0; // else 1/q
    case Op::PowC: return ins.Value > 0;                              // else e^(p ln infinity) = 0
    default: break;
    }
    // Chains divide by a constant or a leaf only.
    if (ins.Code < Op::PAddAddVV || ins.Code >= Op::CAddAdd)
        return true;
    // Pair: operations outer and inner, operand mode VV, CV or VC.
    const auto n = static_cast<std::size_t>(ins.Code) - static_cast<std::size_t>(Op::PAddAddVV);
    const std::size_t outer = n / 12, inner = n / 3 % 4, mode = n % 3;
    if (outer != 3)
        return true;
    if (mode == 0)
        return false;
    // v+c and v-c round to a finite value for |c| below half the last
    // place of the largest number, v*c for |c| <= 1 and v/c for |c| >= 1.
    const Extended c = fabs(ins.Value);
    switch (inner) {
    case 0:
    case 1: return c <= 0x1p16000L;
    case 2: return c <= 1;
    default: return mode == 2 && c >= 1;
    }
}

TFormulaEngine::TProgram TFormulaEngine::TProgram::Compile(PFormulaNode root)
{
    TProgram p;
    constexpr std::uint32_t kNoIndex = std::numeric_limits<std::uint32_t>::max();

    // A leaf's constant value or variable index. Compile runs right after
    // the parse, so literals convert with the separator the scanner used. Literals beyond the range
    // and unknown variables make the program CheckedOnly, so in the fast
    // list they stand as 0 and index 0.
    struct TLeaf {
        bool IsConstant;
        Extended Value;
        std::uint32_t Index;
        bool Bad;
    };
    const auto Leaf = [&](PFormulaNode n) {
        if (n->Kind == kNumber) {
            Extended v = 0;
            const bool ok = TextToExtended(n->Str, v) == TextConversion::Ok;
            return TLeaf{true, ok ? v : 0.0L, 0, !ok};
        }
        const long index = formula::VariableIndex(n->Str);
        if (index < 0 || index >= static_cast<long>(kNoIndex))
            return TLeaf{false, 0, kNoIndex, true};
        return TLeaf{false, 0, static_cast<std::uint32_t>(index), false};
    };

    // Checked list: plain postfix in the tree walk's order.
    {
        std::vector<std::pair<PFormulaNode, bool>> work{{root, false}};
        while (!work.empty()) {
            const auto [n, emit] = work.back();
            work.pop_back();
            if (!n) {
                // A missing operand counts as 0, as in the tree walk.
                p.Checked.push_back(TInstruction{0, 0, 0, Op::Zero, 0});
                continue;
            }
            if (!emit) {
                work.push_back({n, true});
                if ((n->Kind >= kAdd && n->Kind <= kDiv) || n->Kind == kPower) {
                    work.push_back({n->RightNode, false});
                    work.push_back({n->LeftNode, false});
                } else if (n->Kind == kNegate || IsFunction(n->Kind)) {
                    work.push_back({n->LeftNode, false});
                }
                continue;
            }
            TInstruction ins;
            ins.Kind = n->Kind;
            switch (n->Kind) {
            case kNumber: {
                const TLeaf leaf = Leaf(n);
                if (leaf.Bad) {
                    ins.Code = Op::BadLiteral;
                    ins.Index = static_cast<std::uint32_t>(p.BadLiterals.size());
                    p.BadLiterals.push_back(n->Str);
                    p.CheckedOnly = true;
                } else {
                    ins.Code = Op::Number;
                    ins.Value = leaf.Value;
                }
                break;
            }
            case kVariable: {
                const TLeaf leaf = Leaf(n);
                ins.Code = Op::Variable;
                ins.Index = leaf.Index;
                p.CheckedOnly |= leaf.Bad;
                break;
            }
            case kNegate: ins.Code = Op::Negate; break;
            case kAdd: ins.Code = Op::Add; break;
            case kSub: ins.Code = Op::Sub; break;
            case kMul: ins.Code = Op::Mul; break;
            case kDiv: ins.Code = Op::Div; break;
            case kPower: ins.Code = Op::Power; break;
            default: ins.Code = IsFunction(n->Kind) ? Op::Function : Op::Zero; break;
            }
            p.Checked.push_back(ins);
        }
        p.Checked.push_back(TInstruction{0, 0, 0, Op::End, 0});
    }

    // Fast list: leaves fused into the operations that use them.
    {
        struct TWork {
            PFormulaNode Node;
            bool Emit;
            Op Code;
            PFormulaNode Operand;
            PFormulaNode Operand2 = nullptr;
        };
        std::vector<TWork> work{{root, false, Op::End, nullptr}};
        // Constants go to Value, the first variable to Index, a second one
        // to Index2.
        const auto Emit = [&](Op code, PFormulaNode operand, PFormulaNode operand2 = nullptr) {
            TInstruction ins;
            ins.Code = code;
            bool haveIndex = false;
            for (PFormulaNode o : {operand, operand2}) {
                if (!o)
                    continue;
                const TLeaf leaf = Leaf(o);
                if (leaf.IsConstant) {
                    ins.Value = leaf.Value;
                    continue;
                }
                const std::uint32_t index = leaf.Bad ? 0 : leaf.Index;
                (haveIndex ? ins.Index2 : ins.Index) = index;
                haveIndex = true;
                p.ArgsNeeded = std::max<std::size_t>(p.ArgsNeeded, index + std::size_t{1});
            }
            p.Fast.push_back(ins);
        };
        while (!work.empty()) {
            const TWork w = work.back();
            work.pop_back();
            if (w.Emit) {
                Emit(w.Code, w.Operand, w.Operand2);
                continue;
            }
            PFormulaNode n = w.Node;
            const auto Then = [&](Op code, PFormulaNode operand, PFormulaNode operand2 = nullptr) {
                work.push_back({nullptr, true, code, operand, operand2});
            };
            const auto Visit = [&](PFormulaNode child) {
                work.push_back({child, false, Op::End, nullptr});
            };
            if (IsLeaf(n)) {
                Emit(n->Kind == kNumber ? Op::PushC : Op::PushV, n);
                continue;
            }
            const bool binary = n->Kind >= kAdd && n->Kind <= kDiv && n->LeftNode && n->RightNode;
            if (binary) {
                static constexpr Op kS[] = {Op::AddS, Op::SubS, Op::MulS, Op::DivS};
                static constexpr Op kC[] = {Op::AddC, Op::SubC, Op::MulC, Op::DivC};
                static constexpr Op kV[] = {Op::AddV, Op::SubV, Op::MulV, Op::DivV};
                // Sum and product commute, so a leaf on the left serves as
                // a right operand.
                static constexpr Op kRC[] = {Op::AddC, Op::SubRC, Op::MulC, Op::DivRC};
                static constexpr Op kRV[] = {Op::AddV, Op::SubRV, Op::MulV, Op::DivRV};
                static constexpr Op kVV[] = {Op::AddVV, Op::SubVV, Op::MulVV, Op::DivVV};
                static constexpr Op kCV[] = {Op::AddCV, Op::SubCV, Op::MulCV, Op::DivCV};
                static constexpr Op kVC[] = {Op::AddCV, Op::SubVC, Op::MulCV, Op::DivVC};
                const std::size_t k = n->Kind - kAdd;
                PFormulaNode l = n->LeftNode;
                PFormulaNode r = n->RightNode;
                if (IsLeaf(l) && IsLeaf(r) && (l->Kind == kVariable || r->Kind == kVariable)) {
                    if (l->Kind == kVariable && r->Kind == kVariable)
                        Then(kVV[k], l, r);
                    else if (l->Kind == kNumber)
                        Then(kCV[k], l, r);
                    else
                        Then(kVC[k], l, r);
                } else if (IsLeaf(r)) {
                    Then(r->Kind == kNumber ? kC[k] : kV[k], r);
                    Visit(l);
                } else if (r->Kind >= kAdd && r->Kind <= kDiv && r->LeftNode && r->RightNode &&
                           IsLeaf(r->LeftNode) && IsLeaf(r->RightNode) &&
                           (r->LeftNode->Kind == kVariable || r->RightNode->Kind == kVariable)) {
                    const std::size_t inner = r->Kind - kAdd;
                    const std::size_t mode = r->LeftNode->Kind == kNumber    ? 1
                                             : r->RightNode->Kind == kNumber ? 2
                                                                             : 0;
                    Then(static_cast<Op>(static_cast<std::size_t>(Op::PAddAddVV) +
                                         (k * 4 + inner) * 3 + mode),
                         r->LeftNode, r->RightNode);
                    Visit(l);
                } else if (IsLeaf(l)) {
                    Then(n->LeftNode->Kind == kNumber ? kRC[k] : kRV[k], n->LeftNode);
                    Visit(n->RightNode);
                } else {
                    Then(kS[k], nullptr);
                    Visit(n->RightNode);
                    Visit(n->LeftNode);
                }
                continue;
            }
            if (n->Kind == kPower && n->LeftNode && n->RightNode && IsLeaf(n->RightNode)) {
                PFormulaNode e = n->RightNode;
                if (e->Kind == kVariable) {
                    Then(Op::PowV, e);
                } else {
                    const TLeaf leaf = Leaf(e);
                    const Extended v = leaf.Value;
                    if (v == 0)
                        Then(Op::PowOne, nullptr);
                    else if (v - trunc(v) == 0 && fabs(v) <= 2147483647.0L)
                        Then(Op::PowInt, e);
                    else
                        Then(Op::PowC, e);
                }
                Visit(n->LeftNode);
                continue;
            }
            if ((n->Kind == kNegate || IsFunction(n->Kind)) && n->LeftNode) {
                Then(n->Kind == kNegate
                         ? Op::Neg
                         : static_cast<Op>(static_cast<int>(Op::Cos) + (n->Kind - kCos)),
                     nullptr);
                Visit(n->LeftNode);
                continue;
            }
            // Kinds the parser never builds (or a power whose exponent is
            // no leaf): the checked list decides their value.
            p.CheckedOnly = true;
            Emit(Op::PushC, nullptr);
        }
        for (auto& ins : p.Fast)
            if (ins.Code == Op::PowInt)
                ins.Index = static_cast<std::uint32_t>(static_cast<std::int32_t>(ins.Value));
        Op& first = p.Fast.front().Code;
        switch (first) {
        case Op::PushC: first = Op::LoadC; break;
        case Op::PushV: first = Op::LoadV; break;
        case Op::AddVV: first = Op::LAddVV; break;
        case Op::AddCV: first = Op::LAddCV; break;
        case Op::SubVV: first = Op::LSubVV; break;
        case Op::SubCV: first = Op::LSubCV; break;
        case Op::SubVC: first = Op::LSubVC; break;
        case Op::MulVV: first = Op::LMulVV; break;
        case Op::MulCV: first = Op::LMulCV; break;
        case Op::DivVV: first = Op::LDivVV; break;
        case Op::DivCV: first = Op::LDivCV; break;
        case Op::DivVC: first = Op::LDivVC; break;
        default: break;
        }
        if (first == Op::LoadV && p.Fast.size() > 1 && p.Fast[1].Code >= Op::Cos &&
            p.Fast[1].Code <= Op::Log) {
            // The function takes over the variable's index.
            const std::uint32_t index = p.Fast[0].Index;
            const int function = static_cast<int>(p.Fast[1].Code) - static_cast<int>(Op::Cos);
            p.Fast.erase(p.Fast.begin());
            p.Fast.front().Code = static_cast<Op>(static_cast<int>(Op::LCos) + function);
            p.Fast.front().Index = index;
        }
    }

    // A C operation followed by a V one becomes their chain.
    {
        const auto Rank = [](Op code, const Op(&ops)[4]) {
            return static_cast<int>(std::find(std::begin(ops), std::end(ops), code) -
                                    std::begin(ops));
        };
        static constexpr Op kC[] = {Op::AddC, Op::SubC, Op::MulC, Op::DivC};
        static constexpr Op kV[] = {Op::AddV, Op::SubV, Op::MulV, Op::DivV};
        std::vector<TInstruction> fused;
        for (std::size_t i = 0; i < p.Fast.size(); ++i) {
            const int first = Rank(p.Fast[i].Code, kC);
            const int second = i + 1 < p.Fast.size() ? Rank(p.Fast[i + 1].Code, kV) : 4;
            fused.push_back(p.Fast[i]);
            if (first < 4 && second < 4) {
                fused.back().Code =
                    static_cast<Op>(static_cast<int>(Op::CAddAdd) + first * 4 + second);
                fused.back().Index = p.Fast[++i].Index;
            }
        }
        p.Fast = std::move(fused);
    }

    // Stack depths, whether the fast list can fail at all other than by
    // abandoning the run, and whether a finite value proves it did not.
    std::size_t sp = 0;
    bool canFail = false;
    bool finiteProves = true;
    for (const auto& ins : p.Fast) {
        switch (ins.Code) {
        case Op::PushC:
        case Op::PushV:
        case Op::AddVV:
        case Op::AddCV:
        case Op::SubVV:
        case Op::SubCV:
        case Op::SubVC:
        case Op::MulVV:
        case Op::MulCV:
        case Op::DivVV:
        case Op::DivCV:
        case Op::DivVC: p.FastDepth = std::max(p.FastDepth, ++sp); break;
        case Op::AddS:
        case Op::SubS:
        case Op::MulS:
        case Op::DivS: --sp; break;
        default: break;
        }
        switch (ins.Code) {
        case Op::End:
        case Op::LoadC:
        case Op::LoadV:
        case Op::PushC:
        case Op::PushV:
        case Op::Neg:
        case Op::PowOne:
        case Op::Cos:
        case Op::Sin:
        case Op::Tg:
        case Op::Abs:
        case Op::Sgn:
        case Op::Sqrt:
        case Op::Ln:
        case Op::Exp:
        case Op::ArcSin:
        case Op::ArcCos:
        case Op::ArcTg:
        case Op::ArcCtg:
        case Op::Heaviside:
        case Op::Log:
        case Op::LCos:
        case Op::LSin:
        case Op::LTg:
        case Op::LAbs:
        case Op::LSgn:
        case Op::LSqrt:
        case Op::LLn:
        case Op::LExp:
        case Op::LArcSin:
        case Op::LArcCos:
        case Op::LArcTg:
        case Op::LArcCtg:
        case Op::LHeaviside:
        case Op::LLog: break;
        default: canFail = true; break;
        }
        finiteProves = finiteProves && KeepsNonFinite(ins);
    }
    p.CallsOut = std::any_of(p.Fast.begin(), p.Fast.end(), [](const TInstruction& ins) {
        switch (ins.Code) {
        case Op::PowC:
        case Op::PowV: return true;
        case Op::Abs:
        case Op::Sqrt:
        case Op::LAbs:
        case Op::LSqrt: return false;
        default:
            return (ins.Code >= Op::Cos && ins.Code <= Op::Log) ||
                   (ins.Code >= Op::LCos && ins.Code <= Op::LLog);
        }
    });
    p.NeedsFlags = canFail && !finiteProves;
    p.CheckFinite = canFail && finiteProves;
    sp = 0;
    for (const auto& ins : p.Checked) {
        switch (ins.Code) {
        case Op::Number:
        case Op::BadLiteral:
        case Op::Variable:
        case Op::Zero: p.CheckedDepth = std::max(p.CheckedDepth, ++sp); break;
        case Op::Add:
        case Op::Sub:
        case Op::Mul:
        case Op::Div:
        case Op::Power: --sp; break;
        default: break;
        }
    }
    const bool fastUsable =
        !p.CheckedOnly && p.FastDepth <= kFastStackLimit && (kHaveX87Flags || !p.NeedsFlags);
    p.FastArgs = fastUsable ? p.ArgsNeeded : std::numeric_limits<std::size_t>::max();
    p.ArithmeticArgs = p.CallsOut ? std::numeric_limits<std::size_t>::max() : p.FastArgs;
    return p;
}

} // namespace plotwerk
