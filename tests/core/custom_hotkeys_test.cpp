// Key names shown in menus: the groups built by rule, the named keys and pad buttons, and the codes without
// a name.
#include <gtest/gtest.h>

#include <string>

#include "core/custom_hotkeys.h"

namespace {

// Codes below 256 follow the Windows virtual-key numbers, where 13 is Enter and 65 is A; the wheel
// has 510 and 511, and the pad starts at 513. Each run is tried at its ends and just outside, for
// example 47, 48, 57 and 58 around the digits, because a range that is off by one shows there.
TEST(KeyNames, EveryGroupAndItsEdges) {
  const struct {
    int code;
    const char* name;
  } cases[] = {
      {0, "Unbound"},         {1, "Left Mouse Button (LMB)"}, {3, "Unknown"},      {6, "Mouse Button 5"},
      {7, "Unknown"},         {13, "Enter"},                  {47, "Unknown"},     {48, "0"},
      {57, "9"},              {58, "Unknown"},                {64, "Unknown"},     {65, "A"},
      {90, "Z"},              {91, "Windows"},                {95, "Unknown"},     {96, "Numpad 0"},
      {105, "Numpad 9"},      {106, "Numpad *"},              {108, "Unknown"},    {111, "Numpad /"},
      {112, "F1"},            {123, "F12"},                   {124, "Unknown"},    {160, "LShift"},
      {165, "Right Alt"},     {192, "Tilde"},                 {220, "\\"},         {222, "'"},
      {254, "Unknown"},       {509, "Unknown"},               {510, "Wheel Up"},   {511, "Wheel Dn"},
      {512, "Unknown"},       {513, "Controller A"},          {521, "Controller Select"},
      {522, "Controller Start"}, {528, "Controller DPad Up"}, {529, "Unknown"},    {-1, "Unknown"},
  };
  // The name is wrapped in a string so that the characters are compared and not the pointers.
  for (const auto& c : cases) EXPECT_EQ(std::string(GetKeyName(c.code)), c.name) << c.code;
}

}  // namespace
