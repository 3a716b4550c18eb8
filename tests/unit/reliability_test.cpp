// Inputs the fuzzer, the Octave battery or the cross-build check found to
// break a module's promises, each pinned once its fault was fixed.
#include <cstdint>

#include "kx_test.h"

using kxhost::Array;

namespace {

// A dims with no rows but a column count beyond the signed 64-bit range has
// no sizes to read; taken as a negative block count it made kxlorentz read
// before its offset table.
TEST(Reliability, LorentzRefusesDimsWithoutRowsWhateverItsColumnCount) {
  Array v = kxhost::column({1});
  for (size_t columns : {size_t{3}, size_t{1} << 63, SIZE_MAX}) {
    Array dims = kxhost::dense(0, columns, {});
    EXPECT_EQ(kxtest::error_of("kxlorentz", 1, {dims.get(), v.get()}),
              "kxlorentz: dims must hold one size per column.")
        << columns << " columns";
  }
}

}  // namespace
