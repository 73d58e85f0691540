#include <gtest/gtest.h>

#include "game/windows/AlertDialog.h"
#include "game/windows/TextInputDialog.h"

TEST(TextInputDialogFilter, UnitNamesTakeBackspaceAndSpaceToLowerZ)
{
    EXPECT_TRUE(TextInputDialog::UnitNameCharacter(8));
    EXPECT_TRUE(TextInputDialog::UnitNameCharacter(' '));
    EXPECT_TRUE(TextInputDialog::UnitNameCharacter('z'));
    EXPECT_FALSE(TextInputDialog::UnitNameCharacter('{'));
    EXPECT_FALSE(TextInputDialog::UnitNameCharacter(31));
    EXPECT_FALSE(TextInputDialog::UnitNameCharacter(0xE9));
}
