/*
 * Checks how the names of images and meshes are gathered from a tree of tables, by the ending of
 * the texts in it, whichever key they stand under and however deep they are.
 */
#include "core/visuals/image_names.hpp"
#include "utils/pure/literal.hpp"
#include "utils/pure/value.hpp"

#include <gtest/gtest.h>

using namespace marbellow;

namespace {

TEST(ImageNamesIn, GathersThePngAndMeshTextsOfTheWholeTreeOnceInOrder) {
    auto parsed = literal::parse(R"(return {
        {type = "image", file = "/bg/sunset1g.png", w = 6},
        {type = "clouds", image = "/common/cloud1.png", count = 90},
        {file = "/bg/chain.png", fill = "tile", 65, 66,
            {type = "image", file = "/bg/sunset1g.png"},
            {type = "scope", emblem = "/ui/levels.ser", name = "png"}},
        {type = "image", file = "/thumbs/dxt5.dds", tip = "a.png/b"},
        {frames = {"/alpha/flash.png", "/alpha/flash.png"}},
    })",
                                 "def.ser");
    ASSERT_TRUE(parsed.ok());
    // The sunset and the flash stand in the tree twice but are listed once. "a.png/b" has .png
    // only in its middle and "png" has no dot, so neither counts.
    EXPECT_EQ(imageNamesIn(parsed.value.asTable()),
              (std::vector<std::string>{"/bg/sunset1g.png", "/common/cloud1.png", "/bg/chain.png",
                                        "/alpha/flash.png"}));
    EXPECT_EQ(meshNamesIn(parsed.value.asTable()), (std::vector<std::string>{"/ui/levels.ser"}));
}

TEST(ImageNamesIn, EndsOnATreeThatHoldsItself) {
    TablePtr shared = Table::make();
    shared->set("file", "/obj/door.png");
    TablePtr tree = Table::make();
    tree->push(Value(shared));
    tree->push(Value(shared));
    // Closes a loop from tree to shared and back, which a walk that does not remember visited
    // tables would follow without end.
    shared->set("self", Value(tree));
    EXPECT_EQ(imageNamesIn(*tree), (std::vector<std::string>{"/obj/door.png"}));
    // Opens the loop again, so that the two tables no longer hold each other.
    shared->set("self", Value());
}

} // namespace
