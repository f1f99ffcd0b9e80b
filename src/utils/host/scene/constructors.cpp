/*
 * Makes each node inside a shared pointer from the start, which `Node::setParent` relies on when
 * it calls `shared_from_this`; the two-number view passes its size on to the four-number one.
 */
#include "utils/host/scene/constructors.hpp"

namespace marbellow::scene {

NodePtr newNode(double x, double y) {
    return std::make_shared<Node>(x, y);
}
LayerPtr newLayer(double x, double y) {
    return std::make_shared<Layer>(x, y);
}
SpritePtr newSprite(double x, double y) {
    return std::make_shared<Sprite>(x, y);
}

ViewPtr newView(double vx, double vy, double vw, double vh) {
    return std::make_shared<View>(vx, vy, vw, vh);
}

ViewPtr newView(double windowWidth, double windowHeight) {
    return newView(0, 0, windowWidth, windowHeight);
}

} // namespace marbellow::scene
