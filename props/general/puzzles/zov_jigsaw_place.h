#pragma once
#include "platform/core/object.h"
#include "play/engine/components/zov_component_active.h"

class ZovJigsawPiece;
class ZovUnmoveColliderPart;

// One slot of a jigsaw lock, on the node of its place part: right while it holds the piece of
// its number.
class ZovJigsawPlace : public ZovComponentActive {
    QLLBY_COMPONENT(ZovJigsawPlace)

public:
    void Describe(platform::Fields& f) override;
    void InitComponent(ISceneStarter* sceneStarter, ZovSceneController* sceneController) override;
    void OnStartGame() override;

    bool CheckTrue() const;
    void SetPiece(ZovJigsawPiece* piece);
    ZovJigsawPiece* Piece() const;
    ZovUnmoveColliderPart* Part() const { return m_unmoveColliderPart.Get(); }

    int m_correctID = 0;

private:
    platform::Ref<ZovUnmoveColliderPart> m_unmoveColliderPart;
    platform::Ref<ZovJigsawPiece> m_attachedPiece;
};
