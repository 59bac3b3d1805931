// The state's records as their field lists give them: what the state dump
// writes and what the tests compare.
#include <gtest/gtest.h>

#include <set>

#include "state_fields.h"
#include "test_support.h"

namespace rw {
namespace {

TEST(StateFields, EveryFieldHasItsOwnPath) {
  test::Harness h;
  test::initWithoutDemo(h.ps);
  test::send(h.ps, 'L', 2);  // Show 3, where the plane's marks are laid
  test::send(h.ps, 'K');
  std::set<std::string> seen;
  const test::FieldList fields = test::fieldsOf(h.ps);
  for (const auto& [path, value] : fields) {
    EXPECT_TRUE(seen.insert(path).second) << path << " is listed twice";
  }
  // The value of a path is the state's own, flags as 0 or 1, colours as RGB.
  EXPECT_EQ(test::field(h.ps, "show.showIndex"), "2");
  EXPECT_EQ(test::field(h.ps, "systems.waveVisible[2]"), "0");  // S2's wave starts hidden
  EXPECT_EQ(test::field(h.ps, "display.viewScale"), "0.80000000000000004");  // 0.8 to 17 digits
  EXPECT_EQ(test::field(h.ps, "screen.foregroundColour"), "rgb(255,255,255)");
}

// A comparison names the fields that changed, including the entries of a
// list that grew.
TEST(StateFields, ChangesAreNamed) {
  test::Harness h;
  test::initWithoutDemo(h.ps);
  test::send(h.ps, 'L', 2);  // Show 3
  const test::FieldList before = test::fieldsOf(h.ps);
  EXPECT_EQ(test::changedFields(before, test::fieldsOf(h.ps)), "");
  test::send(h.ps, 'k');  // the colour frame: marks every 2.5 from -10 to 10 on each axis
  const std::string changes = test::changedFields(before, test::fieldsOf(h.ps));
  EXPECT_NE(changes.find("marks.colourFrameShown: 0 -> 1\n"), std::string::npos) << changes;
  EXPECT_NE(changes.find("marks.frameMarks[0].x: (none) -> -10\n"), std::string::npos) << changes;
}

}  // namespace
}  // namespace rw
