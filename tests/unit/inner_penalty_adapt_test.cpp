// kxnewton_inner_penalty_adapt: the count on every call, the raise and the
// lowering at check iterations, the limits and the messages.
#include <limits>
#include <string>
#include <vector>

#include "kx_test.h"

using kxhost::Array;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const char *const kModule = "kxnewton_inner_penalty_adapt";

// Holds sigma, iter, the measures A and B, and the reference, in call order apart from the two
// counters. expected_sigma is the first output.
struct InnerCase {
  const char *name;
  double sigma, iter, a, b, reference;
  double expected_sigma;
  bool counts_low;  // A/B < 2
};

// Counters go in as 4 and 9 so that a swap or a reset would show.
void expect_inner(const InnerCase &c) {
  SCOPED_TRACE(c.name);
  // Sends sigma, low counter 4, high counter 9, iter, A, B and reference, then expects sigma and
  // exactly one counter raised by one.
  Array sigma = kxhost::scalar(c.sigma), low = kxhost::scalar(4), high = kxhost::scalar(9),
        iter = kxhost::scalar(c.iter), a = kxhost::scalar(c.a), b = kxhost::scalar(c.b),
        reference = kxhost::scalar(c.reference);
  const kxhost::CallResult r = kxtest::call(
      kModule, 3, {sigma.get(), low.get(), high.get(), iter.get(), a.get(), b.get(), reference.get()});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_SAME_BITS(kxtest::scalar_out(r, 0), c.expected_sigma);
  EXPECT_SAME_BITS(kxtest::scalar_out(r, 1), c.counts_low ? 5.0 : 4.0);
  EXPECT_SAME_BITS(kxtest::scalar_out(r, 2), c.counts_low ? 9.0 : 10.0);
}

TEST(InnerPenaltyAdapt, RaiseAndLowering) {
  // At the check iteration 5 the cases expect sigma raised by 1.25 when B is above 1.3 M and by
  // 1.5625 when B is above 2 M. They expect sigma lowered by 1.25 when A is above 2 N. M reads as
  // the larger of A and 0.7 x reference, and N as the larger of B and that level. With reference
  // -10 the level is -7, so M = -1 and N = -0.7. B = -0.7 > -2 raises 1 to 1.5625, then A = -1 >
  // -1.4 divides that by 1.25. From 900 the raise caps at 1000, so the result is 800.
  const InnerCase cases[] = {
      {"B > 2M: strong raise", 1, 5, 1, 2.01, 1, 1.5625, true},
      {"B = 2M: raise", 1, 5, 1, 2, 1, 1.25, true},
      {"B = 1.3M: nothing", 1, 5, 1, 1.3, 1, 1, true},
      {"M is the reference level", 1, 5, 0.5, 1.5, 1, 1.5625, true},
      {"M is the level, B below 1.3 x 0.7", 1, 5, 0.5, 0.9, 1, 1, true},
      {"A > 2N: lowering", 1, 5, 3, 1, 1, 0.8, false},
      {"N is the level 1.4", 1, 5, 3, 1, 2, 0.8, false},
      {"reference 3: A = 3 is below 2 x 0.7 x 3", 1, 5, 3, 1, 3, 1, false},
      // 0.7 x 3 rounds to 2.0999999999999996, so 2N lies just below 4.2.
      {"A = 4.2 exceeds 2 x (0.7 x 3)", 1, 5, 4.2, 1, 3, 0.8, false},
      {"A = 2 x (0.7 x 3) itself: nothing", 1, 5, 4.199999999999999, 1, 3, 1, false},
      {"A = 2N: nothing", 1, 5, 2, 1, 1, 1, false},
      // With negative measures both act: a strong raise, then a lowering of the raised value.
      {"raise, then lowering", 1, 5, -1, -0.7, -10, 1.5625 / 1.25, true},
      {"capped raise, then lowering", 900, 5, -1, -0.7, -10, 800, true},
  };
  for (const InnerCase &c : cases) expect_inner(c);
}

TEST(InnerPenaltyAdapt, CheckIterations) {
  // A check happens when iter, truncated toward zero, is a multiple of 5. 9.9 reads 9 and skips,
  // 10.9 reads 10 and checks, -5 checks and -4 does not. NaN reads 0 and checks. The saturated
  // values 2147483647 and -2147483648 are not multiples of 5. The counters move either way.
  const InnerCase cases[] = {
      {"iter 7: count only", 1, 7, 1, 2.01, 1, 1, true},
      {"iter 0", 1, 0, 1, 2.01, 1, 1.5625, true},
      {"iter -5", 1, -5, 1, 2.01, 1, 1.5625, true},
      {"iter -4", 1, -4, 1, 2.01, 1, 1, true},
      {"iter 9.9 is 9", 1, 9.9, 1, 2.01, 1, 1, true},
      {"iter 10.9 is 10", 1, 10.9, 1, 2.01, 1, 1.5625, true},
      {"iter NaN reads as 0", 1, kNaN, 1, 2.01, 1, 1.5625, true},
      {"iter 1e10 saturates at 2147483647", 1, 1e10, 1, 2.01, 1, 1, true},
      {"iter -1e10 saturates at -2147483648", 1, -1e10, 1, 2.01, 1, 1, true},
  };
  for (const InnerCase &c : cases) expect_inner(c);
}

TEST(InnerPenaltyAdapt, LimitsAndNaN) {
  // After a step, sigma is clamped to the range 0.001 to 1000: 0.0001 lowered to 0.00008 is lifted
  // back to 0.001, and 2000 raised drops to 1000. A NaN B or a NaN reference blocks both steps. A
  // NaN A never lowers; it drops out of M, so the level 0.7 decides, and 1.5 > 1.4 gives the
  // strong raise.
  const InnerCase cases[] = {
      {"900 raised by 1.25: 1000", 900, 5, 1, 2, 1, 1000, true},
      {"700 raised by 1.5625: 1000", 700, 5, 1, 3, 1, 1000, true},
      {"2000 raised: 1000", 2000, 5, 1, 2, 1, 1000, true},
      {"0.001 lowered stays", 0.001, 5, 3, 1, 1, 0.001, false},
      {"0.0001 lowered: 0.001", 0.0001, 5, 3, 1, 1, 0.001, false},
      {"NaN sigma stays NaN", kNaN, 5, 1, 3, 1, kNaN, true},
      {"NaN B raises nothing", 1, 5, 1, kNaN, 1, 1, false},
      {"NaN A raises by the level", 1, 5, kNaN, 1.5, 1, 1.5625, false},
      {"NaN A never lowers", 1, 5, kNaN, 0, 0, 1, false},
      {"NaN reference: no raise", 1, 5, 1, 3, kNaN, 1, true},
      {"NaN reference: no lowering", 1, 5, 3, 1, kNaN, 1, false},
  };
  for (const InnerCase &c : cases) expect_inner(c);
}

TEST(InnerPenaltyAdapt, CountsOnEveryCall) {
  // A/B below 2 counts low and anything else counts high. So a NaN ratio (0/0 or a NaN A) and +inf
  // count high, while -inf and 0 count low.
  const InnerCase cases[] = {
      {"A/B = 2 is high", 1, 7, 2, 1, 1, 1, false},
      {"A/B = 1.9 is low", 1, 7, 1.9, 1, 1, 1, true},
      {"B = 0, A > 0: +inf is high", 1, 7, 1, 0, 1, 1, false},
      {"A = B = 0: NaN is high", 1, 7, 0, 0, 1, 1, false},
      {"B = 0, A < 0: -inf is low", 1, 7, -1, 0, 1, 1, true},
      {"A NaN is high", 1, 7, kNaN, 1, 1, 1, false},
      {"B infinite: 0 is low", 1, 7, 1, kInf, 1, 1, true},
  };
  for (const InnerCase &c : cases) expect_inner(c);
}

TEST(InnerPenaltyAdapt, CountersAreDoubles) {
  // The counters are read and added to as doubles. 2147483647 becomes 2147483648, and the high
  // counter 0.5 comes back unchanged because A/B = 1 counts low.
  Array sigma = kxhost::scalar(1), low = kxhost::scalar(2147483647), high = kxhost::scalar(0.5),
        iter = kxhost::scalar(7), a = kxhost::scalar(1), b = kxhost::scalar(1), reference = kxhost::scalar(1);
  const kxhost::CallResult r = kxtest::call(
      kModule, 3, {sigma.get(), low.get(), high.get(), iter.get(), a.get(), b.get(), reference.get()});
  EXPECT_SAME_BITS(kxtest::scalar_out(r, 1), 2147483648.0);
  EXPECT_SAME_BITS(kxtest::scalar_out(r, 2), 0.5);  // read as a double, not truncated
}

TEST(InnerPenaltyAdapt, ReadsTheFirstElementOfTheReference) {
  // B = 1.5 exceeds 2 x 0.7 only when the level comes from 1, not from 3.
  Array dense = kxhost::dense(2, 2, {1, 3, 3, 3});
  Array sparse = kxhost::sparse_from_dense(2, 2, {1, 3, 3, 3});
  // An unstored first element reads as 0. Then M = 0.5 and 1.5 > 1.0, so the same strong raise
  // follows.
  Array sparse_no_first = kxhost::sparse_from_dense(2, 2, {0, 3, 3, 3});  // level 0
  // One count array serves both counters, since only sigma is checked here.
  Array sigma = kxhost::scalar(1), count = kxhost::scalar(0), iter = kxhost::scalar(5),
        a = kxhost::scalar(0.5), b = kxhost::scalar(1.5);
  for (const mxArray *reference : {dense.get(), sparse.get(), sparse_no_first.get()}) {
    const kxhost::CallResult r = kxtest::call(
        kModule, 3, {sigma.get(), count.get(), count.get(), iter.get(), a.get(), b.get(), reference});
    EXPECT_SAME_BITS(kxtest::scalar_out(r, 0), 1.5625);
  }
}

TEST(InnerPenaltyAdapt, Messages) {
  Array one = kxhost::scalar(1);
  const mxArray *s = one.get();
  const kxtest::Inputs six(6, s), seven(7, s), eight(8, s);
  EXPECT_EQ(kxtest::error_of(kModule, 3, six), " kxnewton_inner_penalty_adapt: must have 7 input");
  EXPECT_EQ(kxtest::error_of(kModule, 3, eight), " kxnewton_inner_penalty_adapt: must have 7 input");
  // Six inputs with two outputs give the input message, so the input count is checked first.
  EXPECT_EQ(kxtest::error_of(kModule, 2, six), " kxnewton_inner_penalty_adapt: must have 7 input");
  EXPECT_EQ(kxtest::error_of(kModule, 2, seven), " kxnewton_inner_penalty_adapt: must have 3 output");
  // Exactly three outputs are required, so zero is refused as well as two and four.
  EXPECT_EQ(kxtest::error_of(kModule, 0, seven), " kxnewton_inner_penalty_adapt: must have 3 output");
  EXPECT_EQ(kxtest::error_of(kModule, 4, seven), " kxnewton_inner_penalty_adapt: must have 3 output");
}

TEST(InnerPenaltyAdapt, RefusesInputsItCannotRead) {
  Array one = kxhost::scalar(1);
  // Positions 0 to 6 cover every input, including both counters and the reference.
  kxtest::expect_scalars_refused(kModule, 3, kxtest::Inputs(7, one.get()), kModule, {0, 1, 2, 3, 4, 5, 6});
}

}  // namespace
