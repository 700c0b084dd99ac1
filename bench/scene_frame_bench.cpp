// A busy play scene: 1,000 sprite objects with box or circle colliders, half of them triggers with
// a behaviour that counts its trigger events, 200 moved every frame by a behaviour, 100 more
// moved by endless move tweens, and a canvas of 20 texts.
//
// BM_SceneFrame: whole frames, without and with drawing, with the phases split into counters (µs
// per frame). The other cases put the collision queries and the trigger-pair update next to raw
// b2DynamicTree code doing the same work on the same world shapes, so each ratio comes from one
// run: compare BM_Query*/Engine with BM_Query*/Raw and BM_PairUpdate/Engine with
// BM_PairUpdate/Raw.
#include <benchmark/benchmark.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "platform/core/app.h"
#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_geometry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/text/text_layout.h"
#include "platform/ui/text.h"
#include "tween/typed/c_tween_move.h"
#include "tween/typed/loop_data.h"

// Every allocation of the program is counted, so a case can show what it allocates per frame.
namespace {
// Bumped by the operator new below. Cases read it before and after a stretch of work and keep the
// difference, so its absolute value means nothing. It is constant-initialised, so allocations made
// while other globals are still being built are counted correctly.
std::atomic<int64_t> g_allocations{0};
}

// Kept out of line: inlined, GCC pairs the built-in new with free() and warns.
[[gnu::noinline]] void* operator new(std::size_t size) {
    // Relaxed order is enough, because no other data is published through the counter.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be mistaken for running out of memory, so an empty
    // request asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Both forms must use free, because the memory came from malloc above. The sized form is there
// because the compiler may call it when it knows the size.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace platform;

namespace {

// The strides that pick moved and tweened objects are kObjects / kMovedByHand = 5 and kObjects /
// kTweened = 10. When changing these numbers, keep the two sets of picked indices apart and below
// kObjects.
constexpr int kObjects = 1000;
constexpr int kMovedByHand = 200;
constexpr int kTweened = 100;
constexpr int kTexts = 20;
constexpr float kWidth = 48.0f, kHeight = 27.0f;  // the world area the camera shows
// Scene steps and tweens advance by this fixed amount and not by the wall clock, so a slow machine
// plays the same motion as a fast one.
constexpr float kDt = 1.0f / 60.0f;

// Trigger events as seen by listeners: a pair of two triggers adds two per update, a trigger with
// a plain collider adds one. The engine side and the raw side both use this tally, so their event
// counters can be compared.
struct Counts {
    int64_t enter = 0, stay = 0, exit = 0;
};
// One tally for all scenes in the process, since the behaviours have no link to a particular case.
// A case that reports it must zero it first, as BM_PairUpdate_Engine does.
Counts g_counts;

// Handlers do nothing but count, so what a case measures is the cost of finding pairs and
// delivering events.
class TriggerCounter : public Behaviour {
public:
    void OnTriggerEnter2D(Collider2D*) override { ++g_counts.enter; }
    void OnTriggerStay2D(Collider2D*) override { ++g_counts.stay; }
    void OnTriggerExit2D(const Ref<Collider2D>&) override { ++g_counts.exit; }
};

// Sways its objects left and right, one write each per frame.
class Mover : public Behaviour {
public:
    // Parallel to home: entry i of one belongs to entry i of the other, so both must be filled
    // together.
    std::vector<Ref<Node>> targets;
    std::vector<Vector3> home;
    float phase = 0;

    void Update() override { MoveAll(); }
    // Separate from Update so that BM_PairUpdate_Engine can move the objects without running a
    // whole frame. Each position is computed from home and not from the last position, so rounding
    // doesn't build up and objects stay within 0.4 of home.
    void MoveAll() {
        // At 0.1 radian a call, a full sway takes about 63 calls.
        phase += 0.1f;
        for (size_t i = 0; i < targets.size(); ++i) {
            // The index shifts the phase by one radian per object, so neighbours in the list don't
            // move in step.
            const float dx = 0.4f * std::sin(phase + static_cast<float>(i));
            targets[i]->SetLocalPosition(home[i] + Vector3{dx, 0, 0});
        }
    }
};

// Runs its tweens every frame.
class TweenRunner : public Behaviour {
public:
    std::vector<std::unique_ptr<CTweenMove>> tweens;
    void Update() override {
        for (auto& t : tweens) t->UpdateTween(kDt);
    }
};

std::shared_ptr<Sprite> Square() {
    auto t = std::make_shared<Texture>(32, 32, "square");
    for (auto& p : t->pixelData()) p = Color32{255, 255, 255, 255};
    t->Apply();
    return Sprite::Create(t, Rect{0, 0, 32, 32}, Vector2{0.5f, 0.5f}, 32);
}

// Builds the scene the cases share or own. The pointer lists borrow from nodes that the app's
// scene owns, so they are good only as long as app lives and no object is destroyed. Position i in
// colliders and sprites is object i, and RawWorld relies on that index.
struct PlayScene {
    App app;
    std::vector<Collider2D*> colliders;
    std::vector<SpriteRenderer*> sprites;
    std::vector<Text*> texts;
    Mover* mover = nullptr;
    // The fixed seed gives the same layout on each run with the same library. Layout and later
    // query points come from one sequence, so an extra draw anywhere shifts everything after it.
    std::mt19937 rng{20261226};

    explicit PlayScene(bool drawing) {
        Log::SetEcho(false);
        Screen::SetResolution(app, 1280, 720);
        platform::Scene& scene = app.scenes().persistentScene();
        // Called for its effect alone: it attaches the renderer to the app. Without it the scene
        // steps with nothing to draw.
        if (drawing) Renderer::Of(app);

        auto cam = std::make_unique<Node>("Main Camera");
        cam->SetTag("MainCamera");
        cam->SetPosition(Vector3{kWidth * 0.5f, kHeight * 0.5f, -10});
        // Half the height is 13.5 units. At 1280 x 720 the view is then 27 units high and 27 *
        // 1280 / 720 = 48 wide, which is exactly the area the objects are scattered over.
        cam->AddComponent<Camera>()->SetOrthographicSize(kHeight * 0.5f);
        scene.AddRoot(std::move(cam));

        auto square = Square();
        std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), size(0.4f, 1.0f);
        Node* root = scene.AddRoot(std::make_unique<Node>("Objects"));
        std::vector<Node*> nodes;
        for (int i = 0; i < kObjects; ++i) {
            Node* n = Node::Create("Object" + std::to_string(i), root);
            // Braces evaluate left to right, so x takes the first draw and y the second. Arguments
            // in parentheses would leave that order to the compiler and could change the layout.
            n->SetLocalPosition(Vector3{x(rng), y(rng), 0});
            const float s = size(rng);
            auto* r = n->AddComponent<SpriteRenderer>();
            r->SetSprite(square);
            sprites.push_back(r);
            r->SetSortingOrder(i % 5);
            if (i % 2) r->SetColor(Color{1, 0.6f, 0.3f, 1});
            n->SetLocalScale(Vector3{s, s, 1});
            Collider2D* c;
            // Indices 0, 3, ... 999 give 334 circles, the other 666 are boxes. Either is one unit
            // across before the node's scale, matching the one-unit sprite.
            if (i % 3 == 0) {
                auto* circle = n->AddComponent<CircleCollider2D>();
                circle->SetRadius(0.5f);
                c = circle;
            } else {
                auto* box = n->AddComponent<BoxCollider2D>();
                box->SetSize({1, 1});
                // Turned boxes have odd indices and triggers even ones, so no trigger is a turned
                // box. Index 1 is a turned box, while 9 is a circle and stays unturned.
                if (i % 4 == 1) n->SetLocalRotationZ(25);
                c = box;
            }
            if (i % 2 == 0) {
                c->SetIsTrigger(true);
                n->AddComponent<TriggerCounter>();
            }
            colliders.push_back(c);
            nodes.push_back(n);
        }

        Node* driver = Node::Create("Driver", root);
        mover = driver->AddComponent<Mover>();
        for (int i = 0; i < kMovedByHand; ++i) {
            // Picks objects 0, 5, 10, ... 995. Half of these indices are even, so 100 of the moved
            // objects are triggers and 100 are not.
            Node* n = nodes[static_cast<size_t>(i * kObjects / kMovedByHand)];
            mover->targets.emplace_back(n);
            mover->home.push_back(n->localPosition());
        }
        auto* tweens = driver->AddComponent<TweenRunner>();
        for (int i = 0; i < kTweened; ++i) {
            // Picks objects 3, 13, ... 993. The offset of 3 keeps them off the multiples of 5 that
            // Mover writes, so no object has two writers. All are odd, so none is a trigger.
            Node* n = nodes[static_cast<size_t>(i * kObjects / kTweened + 3)];
            const Vector2 p = n->localPosition().xy();
            // Two legs, up 1.5 units and back to the start, each of 0.8 s or 48 frames at kDt. The
            // end point of the second leg is where the first began, so repeating never carries an
            // object away.
            auto t = std::make_unique<CTweenMove>(
                "tw_" + std::to_string(i), TargetType::Transform, n,
                std::vector<MoveData>{MoveData(p + Vector2{0, 1.5f}, 0.8f, TweenType::To, Easing::InOutQuad, 0.0f),
                                      MoveData(p, 0.8f, TweenType::To, Easing::InOutQuad, 0.0f)},
                LoopData(-1, Loop::Yoyo));
            t->Play();
            tweens->tweens.push_back(std::move(t));
        }

        Node* canvasNode = Node::Create("Canvas");
        canvasNode->AddComponent<RectTransform>();
        canvasNode->AddComponent<Canvas>();
        for (int i = 0; i < kTexts; ++i) {
            Node* t = Node::Create("Label" + std::to_string(i), canvasNode);
            auto* rt = t->AddComponent<RectTransform>();
            rt->SetSizeDelta({240, 30});
            // Four columns at -390, -130, 130 and 390, and five rows from -80 to 80, so the block
            // of labels is centred on its anchor.
            rt->SetAnchoredPosition({static_cast<float>(i % 4) * 260.0f - 390.0f, static_cast<float>(i / 4) * 40.0f - 80.0f});
            auto* text = t->AddComponent<Text>();
            text->SetText("Label number " + std::to_string(i));
            text->SetFontSize(20);
            texts.push_back(text);
        }
        // Two frames run before a caller gets the scene, so first-frame work stays out of the
        // measured loops.
        app.Step(kDt);
        app.Step(kDt);
    }

    // Each call advances the shared generator, so an engine case and its raw partner test
    // different points of the same distribution. Compare their averages over many queries, not
    // single results.
    Vector2 RandomPoint() {
        std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight);
        return {x(rng), y(rng)};
    }
};

// Built on first use and kept until the program ends, so its construction falls in the set-up of
// whichever case asks first. Changes one case makes, such as moving objects, are seen by the cases
// after it.
PlayScene& Shared() {
    static PlayScene s(false);
    return s;
}

// --- raw Box2D: the same world shapes in a b2DynamicTree of our own -------------------------

struct RawWorld {
    // isCircle says which of the two shapes is filled in; the other stays at its default and must
    // not be read. Holding both by value lets items live in a plain vector.
    struct Item {
        b2PolygonShape polygon;
        b2CircleShape circle;
        bool isCircle = false;
        bool trigger = false;
        b2Transform xf;  // shapes are held in local space and placed by xf, as a body would
        int proxy = -1;
        const b2Shape& shape() const {
            // The casts give both branches one type. Two different derived classes have no common
            // type for the conditional operator.
            return isCircle ? static_cast<const b2Shape&>(circle) : static_cast<const b2Shape&>(polygon);
        }
        // The tight box of the shape at its current place. The tree keeps a slightly larger one,
        // so a tree query returns candidates that still need an exact test.
        b2AABB Aabb() const {
            b2AABB box;
            shape().ComputeAABB(&box, xf, 0);
            return box;
        }
    };
    b2DynamicTree tree;
    std::vector<Item> items;

    // The smaller index must be in a. All code that makes a pair orders it this way, so two shapes
    // have one spelling and the sorted lists can be merged by comparison.
    struct Pair {
        int a, b;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };
    // pairs holds the overlaps as of the last update and stays sorted between updates. found and
    // next are work lists, kept as members so their memory is reused from one update to the next.
    std::vector<Pair> pairs, found, next;
    // moved and movedList describe the same set, one as a flag per item and one as a list of
    // indices. They must be changed together.
    std::vector<char> moved;
    std::vector<int> movedList;
    Counts counts;

    // Copies every collider's shape, placed where the engine has it.
    explicit RawWorld(const std::vector<Collider2D*>& colliders) {
        items.resize(colliders.size());
        for (size_t i = 0; i < colliders.size(); ++i) {
            const Collider2D* c = colliders[i];
            // Takes the first world shape alone, so each collider must have at least one. The
            // scene's colliders are single boxes and circles.
            const ColliderShape& s = c->worldShapes().front();
            Item& it = items[i];
            it.trigger = c->isTrigger();
            const Vector3 p = c->node()->position();
            // The angle is zero because the world vertices already include the node's rotation and
            // scale. Turning them again here would rotate the box twice.
            it.xf.Set(b2Vec2(p.x, p.y), 0);
            it.isCircle = s.isCircle();
            if (it.isCircle) {
                it.circle = s.circle();
                // Subtracting the node's position makes the centre local, and xf adds it back.
                // Move can then shift a shape by changing xf.p alone.
                it.circle.m_p -= it.xf.p;
            } else {
                b2Vec2 v[b2_maxPolygonVertices];
                for (int k = 0; k < s.polygon().m_count; ++k) v[k] = s.polygon().m_vertices[k] - it.xf.p;
                it.polygon.Set(v, s.polygon().m_count);
            }
            // The item's index is stored in the proxy's pointer-sized user data, and IndexOf
            // reverses the cast. It is never followed as a pointer.
            it.proxy = tree.CreateProxy(it.Aabb(), reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        }
        moved.assign(items.size(), 0);
        // Sets the starting overlaps, so the first UpdatePairs reports changes from this state and
        // not every pair as new.
        FindAllPairs();
    }

    int IndexOf(int proxy) const { return static_cast<int>(reinterpret_cast<intptr_t>(tree.GetUserData(proxy))); }

    template <class F>
    void Query(const b2AABB& box, F&& f) const {
        // Adapts a callable to the callback object b2DynamicTree expects. Pass a temporary lambda:
        // with a named one F would be a reference type, and a pointer to it doesn't compile.
        struct Cb {
            const RawWorld* w;
            F* f;
            bool QueryCallback(int32 proxy) {
                (*f)(w->IndexOf(proxy));
                // True tells the tree to go on; false would end the query at the first candidate.
                return true;
            }
        } cb{this, &f};
        tree.Query(&cb, box);
    }

    std::vector<int> OverlapPoint(b2Vec2 p) const {
        std::vector<int> out;
        // A box of no size, which still finds each tree box that contains the point.
        b2AABB box{p, p};
        Query(box, [&](int i) {
            if (items[static_cast<size_t>(i)].shape().TestPoint(items[static_cast<size_t>(i)].xf, p)) out.push_back(i);
        });
        // The tree's visiting order depends on how it was built and rebalanced. Sorting by index
        // makes the result independent of that.
        std::sort(out.begin(), out.end());
        return out;
    }

    std::vector<int> OverlapShape(const b2Shape& shape) const {
        std::vector<int> out;
        b2Transform id;
        // The query shape is given in world coordinates, so its own transform must be the
        // identity, while each item is placed by its xf.
        id.SetIdentity();
        b2AABB box;
        shape.ComputeAABB(&box, id, 0);
        Query(box, [&](int i) {
            const Item& it = items[static_cast<size_t>(i)];
            if (b2TestOverlap(&shape, 0, &it.shape(), 0, id, it.xf)) out.push_back(i);
        });
        std::sort(out.begin(), out.end());
        return out;
    }

    // fraction runs from 0 at the start to 1 at the end of the ray; on a 12-unit ray, 0.25 is a
    // hit 3 units along.
    struct Hit {
        int index;
        float fraction;
        b2Vec2 normal;
    };
    std::vector<Hit> RaycastAll(b2Vec2 from, b2Vec2 to) const {
        std::vector<Hit> out;
        struct Cb {
            const RawWorld* w;
            std::vector<Hit>* out;
            float RayCastCallback(const b2RayCastInput& in, int32 proxy) {
                const int i = w->IndexOf(proxy);
                const Item& it = w->items[static_cast<size_t>(i)];
                // A ray that starts inside a shape hits it at once, as the engine's does.
                b2RayCastOutput o;
                // Box2D's RayCast reports no hit for a ray that begins inside a circle or polygon,
                // so this test must come first. The normal is then the reversed ray at its full
                // length, not a unit vector.
                if (it.shape().TestPoint(it.xf, in.p1))
                    out->push_back(Hit{i, 0.0f, in.p1 - in.p2});
                else if (it.shape().RayCast(&o, in, it.xf, 0))
                    out->push_back(Hit{i, o.fraction, o.normal});
                // Returning the unchanged limit keeps the ray at full length. Returning the hit's
                // fraction would shorten it and drop the shapes further along.
                return in.maxFraction;
            }
        } cb{this, &out};
        b2RayCastInput in;
        in.p1 = from;
        in.p2 = to;
        in.maxFraction = 1.0f;
        tree.RayCast(&cb, in);
        // Nearest first. The index breaks ties, for instance between several shapes that all
        // contain the start and so share fraction 0.
        std::sort(out.begin(), out.end(), [](const Hit& a, const Hit& b) {
            return a.fraction != b.fraction ? a.fraction < b.fraction : a.index < b.index;
        });
        return out;
    }

    bool Overlap(int a, int b) const {
        const Item &x = items[static_cast<size_t>(a)], &y = items[static_cast<size_t>(b)];
        return b2TestOverlap(&x.shape(), 0, &y.shape(), 0, x.xf, y.xf);
    }

    void FindAllPairs() {
        pairs.clear();
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i].trigger) continue;
            Query(items[i].Aabb(), [&](int o) {
                const int a = static_cast<int>(i);
                // Two triggers would find each other twice, so the one with the lower index
                // reports. A plain collider never queries here, so its trigger must report it
                // whatever the order: trigger 4 and plain 1 are stored as {1, 4}.
                if (o == a || (items[static_cast<size_t>(o)].trigger && o < a)) return;
                if (Overlap(a, o)) pairs.push_back(a < o ? Pair{a, o} : Pair{o, a});
            });
        }
        std::sort(pairs.begin(), pairs.end());
    }

    // Moves the shape and marks it; overlaps aren't looked at until UpdatePairs, so all moves of a
    // frame should come first. Moving an item twice lists it once.
    void Move(int i, b2Vec2 p) {
        Item& it = items[static_cast<size_t>(i)];
        it.xf.p = p;
        // Zero displacement asks the tree for no stretch along the motion. The proxy is reinserted
        // if its new box has left the enlarged one, so small moves are cheap.
        tree.MoveProxy(it.proxy, it.Aabb(), b2Vec2(0, 0));
        if (!moved[static_cast<size_t>(i)]) {
            moved[static_cast<size_t>(i)] = 1;
            movedList.push_back(i);
        }
    }

    // A broad phase's update: only moved shapes query the tree; pairs of two unmoved shapes stay.
    // Every pair then tells enter, stay or exit to each side that listens (the triggers, which
    // carry the counting behaviour in the scene).
    void UpdatePairs() {
        found.clear();
        for (int m : movedList) {
            const Item& it = items[static_cast<size_t>(m)];
            Query(it.Aabb(), [&](int o) {
                if (o == m) return;
                const Item& other = items[static_cast<size_t>(o)];
                if (!it.trigger && !other.trigger) return;
                // When both have moved, each one's query meets the other, and the pair is kept
                // from the lower index. With 5 and 10 moved, 5 reports the pair and 10 skips it.
                if (moved[static_cast<size_t>(o)] && o < m) return;
                if (Overlap(m, o)) found.push_back(m < o ? Pair{m, o} : Pair{o, m});
            });
        }
        // The merge below needs found in the same order as pairs.
        std::sort(found.begin(), found.end());
        next.clear();
        // Events a pair produces: two if both are triggers, otherwise one. Pairs without a trigger
        // never reach the lists.
        auto listeners = [this](const Pair& k) {
            return int64_t{items[static_cast<size_t>(k.a)].trigger} + int64_t{items[static_cast<size_t>(k.b)].trigger};
        };
        size_t f = 0;
        // Merges two sorted lists. Say item 2 moved, pairs is (1,4) (2,6) (2,9) and found is (1,2)
        // (2,6). Then (1,2) enters, (1,4) stays untested, (2,6) stays, (2,9) exits, and next
        // becomes (1,2) (1,4) (2,6), still sorted.
        for (const Pair& k : pairs) {
            while (f < found.size() && found[f] < k) {
                counts.enter += listeners(found[f]);
                next.push_back(found[f++]);
            }
            if (f < found.size() && found[f] == k) {
                counts.stay += listeners(k);
                // A pair with a moved member would have been found again if it still overlapped,
                // so its absence means exit. It is dropped by not being added to next.
                next.push_back(found[f++]);
            } else if (moved[static_cast<size_t>(k.a)] || moved[static_cast<size_t>(k.b)]) {
                counts.exit += listeners(k);
            } else {
                // Neither shape moved, so the overlap can't have changed and needs no test.
                counts.stay += listeners(k);
                next.push_back(k);
            }
        }
        // What remains sorts after the last old pair, so all of it is new.
        for (; f < found.size(); ++f) {
            counts.enter += listeners(found[f]);
            next.push_back(found[f]);
        }
        pairs.swap(next);
        // Clears the flags of the listed items and leaves the rest alone, so the cost follows the
        // number moved and not the size of the world.
        for (int m : movedList) moved[static_cast<size_t>(m)] = 0;
        movedList.clear();
    }
};

// Copies the shared scene's shapes as they stand at the first call. After that the two worlds are
// separate, and moving objects in one doesn't move them in the other.
RawWorld& SharedRaw() {
    static RawWorld raw(Shared().colliders);
    return raw;
}

// --- whole frames -------------------------------------------------------------------------

using Clock = std::chrono::steady_clock;

// range(0) == 1 attaches the renderer and reads every frame (a headless frame is drawn only
// when something reads it), so every frame draws.
void BM_SceneFrame(benchmark::State& state) {
    PlayScene scene(state.range(0) != 0);
    // Timestamps after each phase's own services (hooks of a phase run in add order).
    Clock::time_point t[4];
    // Each counter is the gap between two neighbouring stamps. Work before the Input stamp falls
    // into none of them, so the counters can add up to less than the whole frame.
    scene.app.AddHook(AppPhase::Input, [&] { t[0] = Clock::now(); });
    scene.app.AddHook(AppPhase::Physics, [&] { t[1] = Clock::now(); });
    scene.app.AddHook(AppPhase::AfterLate, [&] { t[2] = Clock::now(); });
    scene.app.AddHook(AppPhase::Layout, [&] { t[3] = Clock::now(); });
    double physics = 0, game = 0, layout = 0, render = 0;
    Renderer* renderer = state.range(0) != 0 ? &Renderer::Of(scene.app) : nullptr;
    int64_t drawAllocations = 0;
    for (auto _ : state) {
        scene.app.Step(kDt);
        // The count is taken around the draw alone, so allocations made by the step are left out.
        // Without a renderer the result is zero.
        const int64_t before = g_allocations.load();
        if (renderer) renderer->DrawDueFrame();
        drawAllocations += g_allocations.load() - before;
        const auto end = Clock::now();
        auto us = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
        physics += us(t[1] - t[0]);
        game += us(t[2] - t[1]);
        layout += us(t[3] - t[2]);
        // Runs from the Layout stamp, so it holds whatever Step still does after that stamp as
        // well as the draw.
        render += us(end - t[3]);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["physics_us"] = physics / n;
    state.counters["update_us"] = game / n;
    state.counters["destroy_layout_us"] = layout / n;
    state.counters["render_us"] = render / n;
    state.counters["draw_allocs"] = static_cast<double>(drawAllocations) / n;
    state.counters["pairs"] = static_cast<double>(PhysicsWorld::Of(scene.app).contactCount());
}
BENCHMARK(BM_SceneFrame)->ArgName("drawing")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// --- the render phase against the memory floor of its pixels -------------------------------

// The least a frame of this scene must move: the frame target cleared once, and for every item
// drawn its clipped on-screen area, a source texel read and a frame pixel read and written per
// pixel. Areas come from the scene as it stands after each frame: each sprite's quad as the
// renderer builds it (SpriteGeometry, projected by the camera) clipped to the screen, and each
// label's rasterised text block. Nothing else is counted: no sorting, culling, texture lookups,
// tinting or blend arithmetic, no per-item or per-row set-up.
struct FloorItem {
    int x, y, w, h;  // an area of the item's pixel count in its clipped box's rows
};

// Area of the polygon clipped to [0, w] x [0, h] (Sutherland-Hodgman), and its box.
double ClippedArea(std::vector<Vector2> poly, float w, float h, float box[4]) {
    // Keeps the corners inside one edge and adds a point where a side crosses it, in order.
    // Clipping (-1,0) (3,0) (3,2) (-1,2) to x >= 0 gives (0,0) (3,0) (3,2) (0,2), area 6. Each
    // call works on the last one's result.
    auto clip = [&](auto inside, auto cut) {
        std::vector<Vector2> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
            if (inside(a)) out.push_back(a);
            if (inside(a) != inside(b)) out.push_back(cut(a, b));
        }
        poly.swap(out);
    };
    auto atX = [](float x) {
        // Called just for sides whose ends lie on different sides of the edge, so the two
        // coordinates differ and the division is never by zero.
        return [x](Vector2 a, Vector2 b) { return Vector2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    auto atY = [](float y) {
        return [y](Vector2 a, Vector2 b) { return Vector2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    clip([](Vector2 p) { return p.x >= 0; }, atX(0));
    clip([w](Vector2 p) { return p.x <= w; }, atX(w));
    clip([](Vector2 p) { return p.y >= 0; }, atY(0));
    clip([h](Vector2 p) { return p.y <= h; }, atY(h));
    // Nothing is left on screen. The caller's box stays as it was, which is why it must be
    // initialised there.
    if (poly.size() < 3) return 0;
    double area = 0;
    box[0] = box[1] = 1e30f;
    box[2] = box[3] = -1e30f;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        // The shoelace sum gives twice the signed area. The sign depends on the winding, and the
        // absolute value at the end removes it.
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        box[0] = std::min(box[0], a.x);
        box[1] = std::min(box[1], a.y);
        box[2] = std::max(box[2], a.x);
        box[3] = std::max(box[3], a.y);
    }
    return std::abs(area) * 0.5;
}

// Turns a shape into a rectangle with about the same number of pixels. A 20 px square turned 45
// degrees covers 400 px in a box 28 high, so it becomes 28 rows of 14, or 392 px, not the full 28
// x 28 box.
void AddFloorItem(std::vector<FloorItem>& out, const std::vector<Vector2>& poly, int w, int h) {
    float box[4] = {};
    const double area = ClippedArea(poly, static_cast<float>(w), static_cast<float>(h), box);
    if (area < 0.5) return;
    // The clamps guarantee x0 + cols <= w and y0 + rows <= h. The floor loop writes without checks
    // and relies on this.
    const int x0 = std::clamp(static_cast<int>(box[0]), 0, w - 1), y0 = std::clamp(static_cast<int>(box[1]), 0, h - 1);
    const int rows = std::clamp(static_cast<int>(std::lround(box[3] - box[1])), 1, h - y0);
    const int cols = std::clamp(static_cast<int>(std::lround(area / rows)), 1, w - x0);
    out.push_back(FloorItem{x0, y0, cols, rows});
}

void FloorItems(PlayScene& scene, std::vector<FloorItem>& out) {
    out.clear();
    const int w = Screen::width(scene.app), h = Screen::height(scene.app);
    const Camera* cam = Camera::main();
    std::vector<RenderVertex> verts;
    std::vector<int> idx;
    for (SpriteRenderer* r : scene.sprites) {
        verts.clear();
        idx.clear();
        SpriteGeometry::Append(*r->sprite(), r->drawMode(), r->size(), r->flipX(), r->flipY(),
                               r->node()->localToWorldMatrix(), r->color(), nullptr, 0, verts, idx);
        // Counts sprites that come out as one plain quad and leaves out other geometry.
        if (verts.size() != 4) continue;
        std::vector<Vector2> quad;
        // Walks the corners around the outline. Taken as 0, 1, 2, 3 the sides would cross, and the
        // signed halves would cancel in the area sum.
        for (int k : {0, 2, 3, 1}) quad.push_back(cam->WorldToScreenPoint(verts[static_cast<size_t>(k)].position).xy());
        AddFloorItem(out, quad, w, h);
    }
    for (Text* t : scene.texts) {
        const TextLayout layout = t->Layout();
        const float tw = static_cast<float>(layout.width()), th = std::ceil(layout.height());
        const Rect r = t->rectTransform()->rect();
        // Canvas positions are used directly as screen pixels, without the camera. Subtracting the
        // text height from the top edge gives the block's lower corner.
        const Vector3 o = t->node()->TransformPoint(Vector3{r.x, r.yMax() - th, 0});  // upper-left aligned
        AddFloorItem(out, {{o.x, o.y}, {o.x + tw, o.y}, {o.x + tw, o.y + th}, {o.x, o.y + th}}, w, h);
    }
}

// BM_SceneFrame/drawing:1's frames, each followed by the floor of that same frame: render_us as
// there, floor_us the floor's loops (memset for the clear; one add per pixel, source into frame,
// for the items) on buffers of the frame's size, ratio render_us / floor_us.
void BM_SceneFrameFloor(benchmark::State& state) {
    PlayScene scene(true);
    Clock::time_point layoutDone;
    scene.app.AddHook(AppPhase::Layout, [&] { layoutDone = Clock::now(); });
    Renderer& renderer = Renderer::Of(scene.app);
    const int w = Screen::width(scene.app), h = Screen::height(scene.app);
    std::vector<uint32_t> frame(static_cast<size_t>(w) * static_cast<size_t>(h));
    // As large as the frame, so that any item, which is at most the whole screen, can read its w *
    // h texels from the start of the buffer.
    std::vector<uint32_t> source(frame.size(), 0x01020304u);
    std::vector<FloorItem> items;
    double render = 0, floor = 0, bytes = 0, pixels = 0;
    auto us = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
    for (auto _ : state) {
        scene.app.Step(kDt);
        renderer.DrawDueFrame();
        render += us(Clock::now() - layoutDone);
        // Worked out between the two timed stretches, so it counts in neither. The case's own time
        // does include it, so read the counters.
        FloorItems(scene, items);
        const auto start = Clock::now();
        std::memset(frame.data(), 0x20, frame.size() * sizeof(uint32_t));
        for (const FloorItem& it : items)
            for (int y = 0; y < it.h; ++y) {
                uint32_t* d = frame.data() + static_cast<size_t>(it.y + y) * static_cast<size_t>(w) + it.x;
                const uint32_t* s = source.data() + static_cast<size_t>(y) * static_cast<size_t>(it.w);
                // One read of the source, one read and one write of the frame per pixel. Unsigned
                // addition wraps, so repeated frames can't overflow into undefined behaviour.
                for (int x = 0; x < it.w; ++x) d[x] += s[x];
            }
        // Nothing reads the frame afterwards. These two lines make the compiler finish the stores
        // before the clock is read.
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
        floor += us(Clock::now() - start);
        double covered = 0;
        for (const FloorItem& it : items) covered += static_cast<double>(it.w) * it.h;
        pixels += covered;
        // Four bytes per frame pixel for the clear and twelve per covered pixel. At 1280 x 720 the
        // clear is 3.69 MB, and 100,000 covered pixels would add 1.2 MB.
        bytes += static_cast<double>(frame.size()) * 4 + covered * 12;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["render_us"] = render / n;
    state.counters["floor_us"] = floor / n;
    // A ratio of totals, so long frames weigh more than they would in a mean of per-frame ratios.
    state.counters["ratio"] = render / floor;
    state.counters["floor_MB"] = bytes / n / 1e6;
    state.counters["item_px"] = pixels / n;
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_SceneFrameFloor)->Unit(benchmark::kMicrosecond);

// --- queries: engine and raw on the same shapes, nothing moving -----------------------------

void BM_QueryPoint_Engine(benchmark::State& state) {
    PlayScene& s = Shared();
    size_t hits = 0;
    for (auto _ : state) {
        // Drawing the point is inside the timed loop here and in the raw case, so it adds the same
        // cost to both.
        auto r = Physics2D::OverlapPointAll(s.RandomPoint(), Physics2D::kAllLayers);
        hits += r.size();
        benchmark::DoNotOptimize(r.data());
    }
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_QueryPoint_Engine);

void BM_QueryPoint_Raw(benchmark::State& state) {
    PlayScene& s = Shared();
    // Fetched before the loop, so building the copy isn't timed.
    RawWorld& raw = SharedRaw();
    size_t hits = 0;
    for (auto _ : state) {
        const Vector2 p = s.RandomPoint();
        auto r = raw.OverlapPoint(b2Vec2(p.x, p.y));
        hits += r.size();
        benchmark::DoNotOptimize(r.data());
    }
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_QueryPoint_Raw);

void BM_QueryBox_Engine(benchmark::State& state) {
    PlayScene& s = Shared();
    size_t hits = 0;
    for (auto _ : state) {
        auto r = Physics2D::OverlapBoxAll(s.RandomPoint(), {3, 2}, 20, Physics2D::kAllLayers);
        hits += r.size();
        benchmark::DoNotOptimize(r.data());
    }
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_QueryBox_Engine);

void BM_QueryBox_Raw(benchmark::State& state) {
    PlayScene& s = Shared();
    RawWorld& raw = SharedRaw();
    size_t hits = 0;
    for (auto _ : state) {
        const Vector2 p = s.RandomPoint();
        b2PolygonShape box;
        // SetAsBox takes half sizes and radians: 1.5 x 1.0 is the engine case's 3 x 2 box, and 20
        // degrees is about 0.349. The centre is in world coordinates, as OverlapShape needs.
        box.SetAsBox(1.5f, 1.0f, b2Vec2(p.x, p.y), 20.0f * b2_pi / 180.0f);
        auto r = raw.OverlapShape(box);
        hits += r.size();
        benchmark::DoNotOptimize(r.data());
    }
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_QueryBox_Raw);

void BM_QueryRay_Engine(benchmark::State& state) {
    PlayScene& s = Shared();
    size_t hits = 0;
    for (auto _ : state) {
        auto r = Physics2D::RaycastAll(s.RandomPoint(), {1, -0.5f}, 12, Physics2D::kAllLayers);
        hits += r.size();
        benchmark::DoNotOptimize(r.data());
    }
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_QueryRay_Engine);

void BM_QueryRay_Raw(benchmark::State& state) {
    PlayScene& s = Shared();
    RawWorld& raw = SharedRaw();
    // Scales (1, -0.5), whose length is about 1.118, to the 12 units of the engine case: about
    // (10.73, -5.37).
    const b2Vec2 dir = 12.0f / std::sqrt(1.25f) * b2Vec2(1, -0.5f);
    size_t hits = 0;
    for (auto _ : state) {
        const Vector2 p = s.RandomPoint();
        auto r = raw.RaycastAll(b2Vec2(p.x, p.y), b2Vec2(p.x, p.y) + dir);
        hits += r.size();
        benchmark::DoNotOptimize(r.data());
    }
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_QueryRay_Raw);

// --- the trigger-pair update with 200 moved ---------------------------------------------------

void BM_PairUpdate_Engine(benchmark::State& state) {
    PlayScene& s = Shared();
    PhysicsWorld& world = PhysicsWorld::Of(s.app);
    g_counts = {};
    const int64_t allocationsBefore = g_allocations.load();
    for (auto _ : state) {
        // Runs the moves and the physics step alone, without App::Step, so the tweens rest and
        // just the 200 swayed objects move.
        s.mover->MoveAll();
        world.Step();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(g_allocations.load() - allocationsBefore) / n;
    state.counters["pairs"] = static_cast<double>(world.contactCount());
    state.counters["events"] = static_cast<double>(g_counts.enter + g_counts.stay + g_counts.exit) / n;
}
BENCHMARK(BM_PairUpdate_Engine)->Unit(benchmark::kMicrosecond);

void BM_PairUpdate_Raw(benchmark::State& state) {
    PlayScene& s = Shared();
    RawWorld& raw = SharedRaw();
    std::vector<int> indices;
    std::vector<b2Vec2> home;
    // Finds each moved object's index through its node, since the raw items have the same order as
    // the colliders. This is a linear search, done before timing starts.
    for (auto& target : s.mover->targets) {
        const auto it = std::find_if(s.colliders.begin(), s.colliders.end(),
                                     [&](Collider2D* c) { return c->node() == target.Get(); });
        indices.push_back(static_cast<int>(it - s.colliders.begin()));
        // Taken from the raw copy's current place, not from Mover::home, because the copy was made
        // after the scene had begun to run.
        home.push_back(raw.items[static_cast<size_t>(indices.back())].xf.p);
    }
    raw.counts = {};
    float phase = 0;
    for (auto _ : state) {
        // The same step, amplitude and per-object shift as Mover::MoveAll, so both sides update
        // the same amount of motion.
        phase += 0.1f;
        for (size_t i = 0; i < indices.size(); ++i)
            raw.Move(indices[i], home[i] + b2Vec2(0.4f * std::sin(phase + static_cast<float>(i)), 0));
        raw.UpdatePairs();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["pairs"] = static_cast<double>(raw.pairs.size());
    state.counters["events"] = static_cast<double>(raw.counts.enter + raw.counts.stay + raw.counts.exit) / n;
}
BENCHMARK(BM_PairUpdate_Raw)->Unit(benchmark::kMicrosecond);

}  // namespace
