// Compiles an expression tree into the two instruction lists of TProgram
// (formula_program.h). Trees can be as deep as a formula is long ("x+x+...")
// so every walk here uses an explicit stack instead of recursion.
#include "formula_program.h"

#include "formula_literals.h"
#include "text_to_extended.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plotwerk {

namespace {

bool IsLeaf(PFormulaNode n) { return n->Kind == kNumber || n->Kind == kVariable; }

bool IsFunction(std::uint32_t kind) { return kind >= kCos && kind <= kLog; }

} // namespace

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
            const auto Visit = [&](PFormulaNode child) { work.push_back({child, false, Op::End, nullptr}); };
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
                } else if (r->Kind >= kAdd && r->Kind <= kDiv && r->LeftNode && r->RightNode
                           && IsLeaf(r->LeftNode) && IsLeaf(r->RightNode)
                           && (r->LeftNode->Kind == kVariable || r->RightNode->Kind == kVariable)) {
                    const std::size_t inner = r->Kind - kAdd;
                    const std::size_t mode = r->LeftNode->Kind == kNumber    ? 1
                                             : r->RightNode->Kind == kNumber ? 2
                                                                              : 0;
                    Then(static_cast<Op>(static_cast<std::size_t>(Op::PAddAddVV) + (k * 4 + inner) * 3
                                         + mode),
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
                Then(n->Kind == kNegate ? Op::Neg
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
        if (p.Fast.front().Code == Op::PushC)
            p.Fast.front().Code = Op::LoadC;
        else if (p.Fast.front().Code == Op::PushV)
            p.Fast.front().Code = Op::LoadV;
    }

    // Stack depths, and whether the fast list can raise a flag at all.
    std::size_t sp = 0;
    for (const auto& ins : p.Fast) {
        switch (ins.Code) {
        case Op::PushC: case Op::PushV:
        case Op::AddVV: case Op::AddCV: case Op::SubVV: case Op::SubCV: case Op::SubVC:
        case Op::MulVV: case Op::MulCV: case Op::DivVV: case Op::DivCV: case Op::DivVC:
            p.FastDepth = std::max(p.FastDepth, ++sp);
            break;
        case Op::AddS:
        case Op::SubS:
        case Op::MulS:
        case Op::DivS: --sp; break;
        default: break;
        }
        switch (ins.Code) {
        case Op::End: case Op::LoadC: case Op::LoadV: case Op::PushC: case Op::PushV:
        case Op::Neg: case Op::PowOne: case Op::Cos: case Op::Sin: case Op::Tg:
        case Op::Abs: case Op::Sgn: case Op::Sqrt: case Op::Ln: case Op::Exp:
        case Op::ArcSin: case Op::ArcCos: case Op::ArcTg: case Op::ArcCtg:
        case Op::Heaviside: case Op::Log:
            break;
        default: p.NeedsFlags = true; break;
        }
    }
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
    const bool fastUsable = !p.CheckedOnly && p.FastDepth <= kFastStackLimit
                            && (kHaveX87Flags || !p.NeedsFlags);
    p.FastArgs = fastUsable ? p.ArgsNeeded : std::numeric_limits<std::size_t>::max();
    return p;
}

} // namespace plotwerk
