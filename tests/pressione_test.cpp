#include <gtest/gtest.h>
#include "model/pressione.h"
TEST(Pressione, Placeholder) { EXPECT_EQ(gradrad(180.0f), 3.14f); }
