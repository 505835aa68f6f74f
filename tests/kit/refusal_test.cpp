// What the Windows backend refuses (unconfirmed declarations) stays refused on every road to it, and what the
// game's documentation gives is used there.
#include <gtest/gtest.h>

#include <string>

#include "core/host_helpers.h"
#include "kit/host_records.h"
#include "kit/refusals.h"
#include "tests/support/sim_fixture.h"

namespace {

class RefusalTest : public testing_support::SimTest {
 protected:
  static bool Logged(const std::string& text) {
    for (const auto& line : kit::RefusedDeclarations())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(RefusalTest, ARefusedFieldIsNeitherReadNorWrittenNorReachedThroughItsAddress) {
  constexpr HostField<uint32_t> field{0x10, kSimChoice, "TestRecordField"};
  const HostAddr record = 0x700100;
  kit::Write<uint32_t>(record + 0x10, 7);
  kit::Write<uint32_t>(record + 0x18, 8);
  sim::RefuseUnconfirmed();
  EXPECT_EQ(field.Read(record), 0u);
  field.Write(record, 9);
  EXPECT_EQ(kit::Read<uint32_t>(record + 0x10), 7u);
  for (const HostAddr reached : {field.Addr(record), field.At(record, 2)}) {
    EXPECT_NE(reached, record + 0x10);
    EXPECT_NE(reached, record + 0x18);
    EXPECT_EQ(kit::Read<uint32_t>(reached), 0u);
  }
  EXPECT_TRUE(Logged("TestRecordField is unconfirmed"));

  sim::AcceptUnconfirmed();
  EXPECT_EQ(field.Addr(record), record + 0x10);
  EXPECT_EQ(field.At(record, 2), record + 0x18);
  EXPECT_EQ(field.Read(record), 7u);
}

TEST_F(RefusalTest, OneDeclarationCanBeRefusedByName) {
  constexpr HostVar<uint32_t> refused{0x700200, "RefusedByName", kSimChoice};
  constexpr HostVar<uint32_t> other{0x700204, "OtherChoice", kSimChoice};
  kit::Write<uint32_t>(0x700200, 3);
  kit::Write<uint32_t>(0x700204, 4);
  sim::RefuseUnconfirmed("RefusedByName");
  EXPECT_FALSE(refused.Available());
  EXPECT_EQ(refused.Read(), 0u);
  EXPECT_EQ(other.Read(), 4u);
}

// The model-info rows the module's helpers need are known; on Windows (every unconfirmed declaration refused) the
// bounds are filled, boats, trains and aircraft are no cars and the name stands.
TEST_F(RefusalTest, ModelBoundsAndCarKindsStandWhereUnconfirmedDeclarationsAreRefused) {
  sim::RefuseUnconfirmed();
  CVector3 min{9, 9, 9}, max{9, 9, 9};
  GetModelBounds(90, min, max);
  EXPECT_EQ(min.x, -1.0f);
  EXPECT_EQ(max.y, 2.5f);
  EXPECT_TRUE(IsCarModelIndex(90));
  for (int model : {140, 144, 145, 146}) EXPECT_FALSE(IsCarModelIndex(model)) << model;
  EXPECT_STREQ(kit::HostPtr<const char>(kModelInfoName.Addr(GetModelInfo(90))), "car090");
}

}  // namespace
