/*
 * Checks the scene graph: how nodes keep stored values beside the transform they are drawn with,
 * how layers order, adopt and drop children, how sprites hold colour, and how views map scene to
 * screen. The tests build small trees and compare results worked out by hand. Two conventions
 * matter throughout. Child places count from 1, and the conversions differ from drawing: they
 * divide by a layer's scale where drawing multiplies, and the screen ones take y up where drawing
 * takes it down.
 */
#include "utils/host/scene/constructors.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace marbellow::scene {
namespace {

void expectNear(Vec2 got, double x, double y, const char* what = "") {
    EXPECT_NEAR(got.x, x, 1e-9) << what;
    EXPECT_NEAR(got.y, y, 1e-9) << what;
}

Vec2 drawnOrigin(const Node& n) {
    return n.transform().apply(0, 0);
}

TEST(Node, ChangePositionDriftsInTheScaledFrameUntilASet) {
    const NodePtr n = newNode(1, 1);
    n->setScale(3, 3);
    // The offset is stored as given, 1 + 0.1 = 1.1, but enters the transform in the scaled frame,
    // so the drawing moves by 3 * 0.1 to 1.3.
    n->changePosition(0.1, 0);
    expectNear(n->getPosition(), 1.1, 1);
    expectNear(drawnOrigin(*n), 1.3, 1, "three times the offset");
    // Setting even the same scale rebuilds the transform from the stored values, which removes the
    // drift.
    n->setScale(3, 3);
    expectNear(drawnOrigin(*n), 1.1, 1, "rebuilt from the stored values");

    const NodePtr turned = newNode(1, 1);
    turned->setRotation(M_PI / 2);
    turned->changePosition(0.1, 0);
    expectNear(turned->getPosition(), 1.1, 1);
    expectNear(drawnOrigin(*turned), 1, 1.1, "a +x offset moves the drawing along +y");
    turned->setPosition(1.1, 1);
    expectNear(drawnOrigin(*turned), 1.1, 1);

    const NodePtr plain = newNode(0, 0);
    plain->changePosition(0.5, -0.25);
    expectNear(drawnOrigin(*plain), 0.5, -0.25, "scale 1, rotation 0: both agree");
}

TEST(Node, ChangeRotationAppendsATurn) {
    const NodePtr n = newNode(2, 1);
    n->setScale(2, 2);
    n->changeRotation(0.3);
    EXPECT_DOUBLE_EQ(n->getRotation(), 0.3);
    // The origin would stay put under a turn and hide a wrong angle, so (1, 0) is probed.
    const Vec2 appended = n->transform().apply(1, 0);
    n->setRotation(0.3);
    expectNear(n->transform().apply(1, 0), appended.x, appended.y);
}

TEST(Node, ConversionsDivideByTheScale) {
    const LayerPtr layer = newLayer(0, 0);
    layer->setScale(2, 2);
    const SpritePtr sprite = layer->newSprite(1, 0);
    // The sprite stands at 1 in a layer scaled by 2: converting gives 1 / 2 = 0.5, while
    // multiplying the transforms gives 1 * 2 = 2. Code must not mix the two results.
    expectNear(sprite->localToScene(0, 0), 0.5, 0);
    expectNear((layer->transform() * sprite->transform()).apply(0, 0), 2, 0, "drawn at 2, 0");

    // Uneven scales and turns on two levels would expose a step that sceneToLocal undoes in the
    // wrong order; a single even layer could hide it.
    const LayerPtr outer = newLayer(3, -2);
    outer->setScale(0.5, 4);
    outer->setRotation(0.7);
    const LayerPtr inner = outer->newLayer(-1, 2);
    inner->setScale(3, 0.25);
    inner->setRotation(-1.9);
    const NodePtr leaf = newNode(0.2, 0.4);
    inner->insertChild(leaf);
    for (Vec2 p : {Vec2{0, 0}, Vec2{1.5, -2}, Vec2{-7, 3.25}}) {
        const Vec2 s = leaf->localToScene(p.x, p.y);
        expectNear(leaf->sceneToLocal(s.x, s.y), p.x, p.y, "round trip");
    }
}

TEST(Node, OnlyExactlyTrueShows) {
    const NodePtr n = newNode(0, 0);
    EXPECT_TRUE(n->getVisible());
    for (const Value& hide : {Value(1), Value(), Value("yes"), Value(false)}) {
        // Without showing the node again, the first value would leave it hidden and the others
        // would prove nothing.
        n->setVisible(true);
        n->setVisible(hide);
        EXPECT_FALSE(n->getVisible()) << hide.typeName();
    }
    n->setVisible(true);
    EXPECT_TRUE(n->getVisible());
}

TEST(Node, DetachedNodesHaveNoPlaceAndNoScreen) {
    const NodePtr n = newNode(0, 0);
    EXPECT_FALSE(n->getIndex());
    n->setIndex(2);
    EXPECT_EQ(&n->getRoot(), n.get());
    const LayerPtr root = newLayer(0, 0);
    root->insertChild(n);
    EXPECT_FALSE(n->localToScreen(0, 0)) << "the root is a layer, not a view";
    EXPECT_FALSE(n->screenToLocal(0, 0));
}

// Spells the children by their x position, 0 as a, 1 as b, 2 as c, so callers must place nodes at
// small whole x values.
std::string order(const Layer& l) {
    std::string out;
    for (std::size_t i = 1; i <= l.size(); ++i) {
        out += static_cast<char>('a' + static_cast<int>(l.getChild(i)->getPosition().x));
    }
    return out;
}

TEST(Layer, SetChildIndexAndInsert) {
    struct Case {
        std::size_t place;
        const char* result;
    };
    // Moving a to place 3 takes it past both others, giving bca. Places 0 and 4 lie outside 1 to 3
    // and leave the order alone.
    for (const Case& c :
         {Case{3, "bca"}, Case{2, "bac"}, Case{1, "abc"}, Case{4, "abc"}, Case{0, "abc"}}) {
        const LayerPtr l = newLayer(0, 0);
        const NodePtr a = newNode(0, 0);
        l->insertChild(a);
        l->newSprite(1, 0);
        l->newLayer(2, 0);
        l->setChildIndex(*a, c.place);
        EXPECT_EQ(order(*l), c.result) << c.place;
    }
    const LayerPtr l = newLayer(0, 0);
    l->newSprite(0, 0);
    const SpritePtr b = l->newSprite(1, 0);
    l->newSprite(2, 0);
    // Inserting a node the layer already holds moves it to the end instead of listing it twice.
    l->insertChild(b);
    EXPECT_EQ(order(*l), "acb");
    EXPECT_EQ(b->getIndex(), 3u);
    b->setIndex(1);
    EXPECT_EQ(order(*l), "bac");

    const LayerPtr other = newLayer(0, 0);
    b->setParent(*other);
    EXPECT_EQ(order(*l), "ac");
    EXPECT_EQ(b->parent(), other.get());
    EXPECT_EQ(other->size(), 1u);
    l->removeChild(*b); // not a child: ignored
    EXPECT_EQ(order(*l), "ac");
}

TEST(Layer, DestroyTakesTheSubtreeAndLeavesTheParent) {
    const LayerPtr root = newLayer(0, 0);
    const LayerPtr mid = root->newLayer(0, 0);
    const SpritePtr leaf = mid->newSprite(0, 0);
    const LayerPtr deep = mid->newLayer(0, 0);
    const SpritePtr deeper = deep->newSprite(0, 0);
    // The pointers held here keep the nodes readable after destroy, which must unlink at every
    // depth and not just take mid out of root.
    mid->destroy();
    EXPECT_EQ(root->size(), 0u);
    EXPECT_EQ(mid->size(), 0u);
    EXPECT_EQ(deep->size(), 0u);
    EXPECT_FALSE(leaf->parent());
    EXPECT_FALSE(deeper->parent());

    const LayerPtr keep = newLayer(0, 0);
    const SpritePtr s = keep->newSprite(0, 0);
    keep->clear();
    EXPECT_EQ(keep->size(), 0u);
    EXPECT_FALSE(s->parent());
}

TEST(Sprite, ColourAndGraphic) {
    const SpritePtr s = newSprite(0, 0);
    s->setAlpha(0.5);
    s->setColorRGB(255, 128, 0);
    EXPECT_FLOAT_EQ(s->getColor().r, 1);
    EXPECT_NEAR(s->getColor().g, 0.502, 1e-3);
    EXPECT_FLOAT_EQ(s->getAlpha(), 0.5);
    double r, g, b;
    s->getColorRGB(r, g, b);
    EXPECT_NEAR(r, 255, 1e-3);
    EXPECT_NEAR(g, 128, 1e-3);
    EXPECT_NEAR(b, 0, 1e-3);
    const SpritePtr twin = newSprite(1, 0);
    // The twin takes the record itself, not a copy of its values, so a later setColor on s shows
    // in both.
    twin->setColorRecord(s->colorRecord());
    s->setColor(0, 0, 0);
    EXPECT_FLOAT_EQ(twin->getColor().r, 0) << "a shared record";
    s->setGraphic();
    EXPECT_FALSE(s->getGraphic());
    EXPECT_FALSE(s->getQuad());
}

TEST(View, TheWorkedExample) {
    const ViewPtr v = newView(0, 0, 600, 400);
    // 600 pixels over 6 units give 100 a unit, with scene (0, 0) at pixel (300, 200). Pixel (450,
    // 100) is 150 right of and 100 above that, so it is (1.5, 1).
    v->setScene(0, 0, 6, 4);
    EXPECT_DOUBLE_EQ(v->getScale().x, 100);
    const SpritePtr s = v->newSprite(1.5, -1);
    expectNear(v->screenToScene(450, 100), 1.5, 1);
    expectNear(v->sceneToScreen(1.5, 1), 450, 100);
    expectNear(*s->localToScreen(0, 0), 450, 300, "y up against the drawn y down");
    expectNear(*s->screenToLocal(450, 300), 0, 0);

    v->setScene(1, 0.5);
    expectNear(v->sceneToScreen(1.5, 1), 350, 150);
    expectNear(v->screenToScene(350, 150), 1.5, 1);
    // New bounds keep the scale and the middle, so a wider window shows more scene: 800 / 100 = 8
    // units.
    v->setBounds(0, 0, 800, 400);
    const View::SceneRect r = v->getScene();
    EXPECT_DOUBLE_EQ(r.x, 1);
    EXPECT_DOUBLE_EQ(r.y, 0.5);
    EXPECT_DOUBLE_EQ(r.w, 8);
    EXPECT_DOUBLE_EQ(r.h, 4);
}

TEST(View, SceneSizeAndStretch) {
    const ViewPtr whole = newView(640.0, 480.0);
    const View::SceneRect r = whole->getScene();
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.w, 640);
    EXPECT_EQ(r.h, 480);

    const ViewPtr v = newView(0, 0, 600, 400);
    v->setScene(0, 0, 6, 4);
    v->setScene(2, 1);
    EXPECT_DOUBLE_EQ(v->getScale().x, 100) << "without a size the zoom stays";
    // The axes scale separately, with no shape kept: x stays at 600 / 6 = 100 while y becomes 400
    // / 3 = 133.33.
    v->setScene(0, 0, 6, 3);
    EXPECT_NEAR(v->getScale().y, 133.333333, 1e-5);
    const Vec2 p = v->sceneToScreen(0.7, -1.2);
    expectNear(v->screenToScene(p.x, p.y), 0.7, -1.2);
}

} // namespace
} // namespace marbellow::scene
