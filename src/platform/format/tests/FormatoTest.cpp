#include <gtest/gtest.h>
TEST(Formato, Placeholder) {}
