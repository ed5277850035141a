// Test entry of the engine's tests: the engine started as the game starts it, then the tests.
#include <gtest/gtest.h>

#include "engine/moteur.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    initialiser_moteur();
    return RUN_ALL_TESTS();
}
