from figlib import Figure

SHOOT = 0.4  # every figure's attack lands at the same moment, so both fighters strike together


def limb(w_top, w_bot, length):
    return [[-w_top / 2, 0.03], [w_top / 2, 0.03], [w_bot / 2, -length], [-w_bot / 2, -length]]


def lich():
    f = Figure("enemy_lich")
    VIOLET = "C58BFF"
    ROBE = "4B2E6E"
    f.part("root")
    f.part("shadow", "root", shape="ellipse", size=(0.5, 0.12), colour="00000040", z=0, outline=False)
    f.part("pose", "root", pos=(0, 0.04))
    f.part("glow", "pose", pos=(0, 0.45), shape="ellipse", size=(0.8, 0.95), colour="B070FF40", z=1, outline=False)
    f.part("armB", "pose", pos=(-0.06, 0.5), rot=-10, shape="polygon", points=limb(0.09, 0.07, 0.2),
           colour="3A2257", z=2)
    f.part("handB", "armB", pos=(0, -0.22), shape="ellipse", size=(0.07, 0.07), colour="E8E2D0", z=2)
    f.part("robe", "pose", shape="polygon",
           points=[[-0.24, 0.0], [-0.12, 0.04], [0.0, 0.0], [0.12, 0.04], [0.24, 0.0], [0.13, 0.56],
                   [-0.13, 0.56]], colour=ROBE, z=3)
    f.part("sash", "robe", pos=(0, 0.3), shape="rect", size=(0.24, 0.04), colour="8A5CC8", z=4)
    f.part("hood", "robe", pos=(0.0, 0.66), shape="polygon",
           points=[[0.18, -0.1], [0.17, 0.08], [0.06, 0.2], [-0.1, 0.2], [-0.26, 0.26], [-0.2, 0.04],
                   [-0.17, -0.14]], colour="3A2257", z=5)
    f.part("skull", "robe", pos=(0.04, 0.66), shape="ellipse", size=(0.26, 0.28), colour="E8E2D0", z=6)
    f.part("jaw", "skull", pos=(0.03, -0.13), shape="rect", size=(0.13, 0.06), colour="D6CFBA", z=6)
    f.part("socket", "skull", pos=(0.06, 0.01), shape="ellipse", size=(0.09, 0.1), colour="2B2238", z=7,
           outline=False)
    f.part("eye", "socket", shape="ellipse", size=(0.045, 0.05), colour=VIOLET, z=8, outline=False)
    f.part("armF", "pose", pos=(0.06, 0.5), rot=30, shape="polygon", points=limb(0.1, 0.08, 0.2), colour=ROBE,
           z=10)
    f.part("handF", "armF", pos=(0, -0.22), shape="ellipse", size=(0.075, 0.075), colour="E8E2D0", z=12)
    f.part("staff", "handF", rot=-30)
    f.part("shaft", "staff", pos=(0, 0.12), shape="rect", size=(0.04, 0.8), colour="6E5A4A", z=11)
    f.part("orbGlow", "staff", pos=(0, 0.56), shape="ellipse", size=(0.26, 0.26), colour="C58BFF60", z=11,
           outline=False)
    f.part("orb", "staff", pos=(0, 0.56), shape="ellipse", size=(0.13, 0.13), colour=VIOLET, z=12)

    a = f.anim("idle", 2.0, loop=True)
    a.track("pose", "position", [(0, (0, 0)), (1.0, (0, 0.035)), (2.0, (0, 0))])
    a.track("shadow", "scale", [(0, (1, 1)), (1.0, (0.88, 0.9)), (2.0, (1, 1))])
    a.track("glow", "alpha", [(0, 1.0), (1.0, 0.55), (2.0, 1.0)])
    a.track("glow", "scale", [(0, (1, 1)), (1.0, (1.06, 1.04)), (2.0, (1, 1))])
    a.track("orbGlow", "scale", [(0, (1, 1)), (0.5, (1.25, 1.25)), (1.0, (1, 1)), (1.5, (1.25, 1.25)), (2.0, (1, 1))])
    a.track("robe", "scale", [(0, (1, 1)), (1.0, (0.97, 1.02)), (2.0, (1, 1))])
    a.track("skull", "rotation", [(0, 0), (1.0, -4), (2.0, 0)])
    a.track("armF", "rotation", [(0, 0), (1.0, 4), (2.0, 0)])
    a.track("armB", "rotation", [(0, 0), (1.0, -6), (2.0, 0)])

    a = f.anim("attack", 0.7, loop=False, events=[("shoot", SHOOT)])
    a.track("armF", "rotation", [(0, 0), (0.24, 60), (SHOOT, 85), (0.55, 80), (0.7, 0)])
    a.track("staff", "rotation", [(0, 0), (0.24, 10), (SHOOT, -145), (0.55, -140), (0.7, 0)])
    a.track("pose", "rotation", [(0, 0), (0.24, 8), (SHOOT, -10), (0.55, -8), (0.7, 0)])
    a.track("pose", "position", [(0, (0, 0)), (0.24, (-0.04, 0.04)), (SHOOT, (0.1, 0.0)), (0.55, (0.09, 0.0)),
                                 (0.7, (0, 0))])
    a.track("orb", "scale", [(0, (1, 1)), (0.24, (1.3, 1.3)), (SHOOT, (1.8, 1.8)), (0.55, (1.2, 1.2)), (0.7, (1, 1))])
    a.track("orbGlow", "scale", [(0, (1, 1)), (0.24, (1.5, 1.5)), (SHOOT, (2.6, 2.6)), (0.55, (1.3, 1.3)),
                                 (0.7, (1, 1))])
    a.track("glow", "alpha", [(0, 1), (SHOOT, 1.6), (0.7, 1)])
    a.track("armB", "rotation", [(0, 0), (0.24, -30), (SHOOT, 20), (0.7, 0)])

    a = f.anim("die", 1.2, loop=False)
    a.track("pose", "rotation", [(0, 0), (0.12, 12), (0.3, -6), (0.6, 0)])
    a.track("robe", "colour", [(0, "FFFFFF"), (0.08, "FF9A9A"), (0.3, "FFFFFF")])
    a.track("robe", "scale", [(0, (1, 1)), (0.3, (1, 1)), (0.8, (1.25, 0.35))])
    a.track("skull", "position", [(0, (0, 0)), (0.3, (0, 0.04)), (0.8, (0.1, -0.12))])
    a.track("skull", "rotation", [(0, 0), (0.3, 10), (0.8, -60)])
    a.track("armF", "rotation", [(0, 0), (0.3, 40), (0.8, -50)])
    a.track("staff", "rotation", [(0, 0), (0.8, -60)])
    a.track("glow", "scale", [(0, (1, 1)), (0.8, (0.2, 0.2))])
    a.fade_all(0.45, 1.1)
    return f


def gorgon():
    f = Figure("enemy_mightygorgon")
    GREEN = "5E9E3A"
    DARK = "3E7A2A"
    f.part("root")
    f.part("shadow", "root", shape="ellipse", size=(0.66, 0.15), colour="00000040", z=0, outline=False)
    f.part("pose", "root")
    f.part("hip", "pose", pos=(0, 0.24))
    f.part("legB", "hip", pos=(-0.09, 0), shape="polygon", points=limb(0.13, 0.12, 0.2), colour=DARK, z=1)
    f.part("footB", "legB", pos=(0.02, -0.215), shape="ellipse", size=(0.17, 0.07), colour="4A3A2A", z=1)
    f.part("armB", "hip", pos=(-0.1, 0.34), rot=-10, shape="polygon", points=limb(0.12, 0.1, 0.22), colour=DARK,
           z=2)
    f.part("fistB", "armB", pos=(0, -0.24), shape="ellipse", size=(0.12, 0.12), colour=DARK, z=2)
    f.part("torso", "hip", shape="polygon",
           points=[[-0.22, -0.02], [0.22, -0.02], [0.27, 0.2], [0.22, 0.38], [-0.22, 0.38], [-0.26, 0.2]],
           colour=GREEN, z=4)
    f.part("belly", "torso", pos=(0.07, 0.14), shape="ellipse", size=(0.24, 0.24), colour="B6D66B", z=5)
    f.part("loin", "torso", pos=(0, 0.0), shape="polygon",
           points=[[-0.23, 0.04], [0.23, 0.04], [0.16, -0.12], [0.0, -0.06], [-0.16, -0.12]], colour="8A5A2B",
           z=6)
    f.part("legF", "hip", pos=(0.09, 0), shape="polygon", points=limb(0.13, 0.12, 0.2), colour=GREEN, z=7)
    f.part("footF", "legF", pos=(0.02, -0.215), shape="ellipse", size=(0.17, 0.07), colour="4A3A2A", z=7)
    f.part("head", "torso", pos=(0.06, 0.5), shape="ellipse", size=(0.34, 0.3), colour=GREEN, z=8)
    f.part("snake1", "head", pos=(-0.2, 0.24), rot=40, shape="ellipse", size=(0.07, 0.22), colour=DARK, z=3)
    f.part("snake2", "head", pos=(-0.12, 0.3), rot=15, shape="ellipse", size=(0.07, 0.22), colour=DARK, z=3)
    f.part("snake3", "head", pos=(0.02, 0.17), rot=-10, shape="ellipse", size=(0.07, 0.2), colour=DARK, z=7)
    f.part("snake4", "head", pos=(0.12, 0.12), rot=-45, shape="ellipse", size=(0.07, 0.2), colour=DARK, z=7)
    for i, parent in ((1, "snake1"), (2, "snake2"), (3, "snake3"), (4, "snake4")):
        f.part("snakeHead%d" % i, parent, pos=(0, 0.11), shape="ellipse", size=(0.085, 0.065), colour="7FBF4A",
               z=3 if i < 3 else 7)
        f.part("snakeEye%d" % i, "snakeHead%d" % i, pos=(0.015, 0.01), shape="ellipse", size=(0.02, 0.02),
               colour="2B2238", z=3 if i < 3 else 7, outline=False)
    f.part("brow", "head", pos=(0.08, 0.05), rot=-10, shape="rect", size=(0.2, 0.05), colour=DARK, z=9)
    f.part("eye", "head", pos=(0.1, 0.0), shape="ellipse", size=(0.08, 0.07), colour="FFE14A", z=9)
    f.part("pupil", "eye", pos=(0.012, 0), shape="rect", size=(0.018, 0.055), colour="2B2238", z=10, outline=False)
    f.part("tusk", "head", pos=(0.13, -0.1), shape="polygon", points=[[-0.03, 0], [0.03, 0], [0.01, 0.07]],
           colour="F4EBD0", z=10)
    f.part("armF", "torso", pos=(0.13, 0.34), rot=20, shape="polygon", points=limb(0.13, 0.11, 0.22),
           colour=GREEN, z=11)
    f.part("fistF", "armF", pos=(0, -0.24), shape="ellipse", size=(0.13, 0.13), colour=GREEN, z=13)
    f.part("club", "fistF", rot=-40, shape="polygon",
           points=[[-0.03, -0.06], [0.03, -0.06], [0.08, 0.42], [0.0, 0.48], [-0.08, 0.42]], colour="8A5A2B",
           z=12)
    f.part("spike", "club", pos=(0, 0.34), shape="rect", size=(0.2, 0.035), colour="C8C8D0", z=11)

    def snakes(a, t_end, amp):
        n = 4
        for i in range(1, 5):
            phase = amp if i % 2 else -amp
            pairs = [(t_end * k / n, phase if k % 2 == 0 else -phase) for k in range(n + 1)]
            a.track("snake%d" % i, "rotation", pairs)

    a = f.anim("idle", 1.8, loop=True)
    a.track("torso", "scale", [(0, (1, 1)), (0.9, (1.03, 1.04)), (1.8, (1, 1))])
    a.track("hip", "position", [(0, (0, 0)), (0.9, (0, -0.015)), (1.8, (0, 0))])
    a.track("armF", "rotation", [(0, 0), (0.9, -6), (1.8, 0)])
    a.track("armB", "rotation", [(0, 0), (0.9, 6), (1.8, 0)])
    a.track("head", "rotation", [(0, 0), (0.9, 3), (1.8, 0)])
    snakes(a, 1.8, 10)

    a = f.anim("attack", 0.8, loop=False, events=[("shoot", SHOOT)])
    a.track("armF", "rotation", [(0, 0), (0.24, 165), (SHOOT, 55), (0.56, 50), (0.8, 0)])
    a.track("club", "rotation", [(0, 0), (0.24, 0), (SHOOT, -120), (0.56, -115), (0.8, 0)])
    a.track("torso", "rotation", [(0, 0), (0.24, 10), (SHOOT, -16), (0.56, -14), (0.8, 0)])
    a.track("hip", "position", [(0, (0, 0)), (0.24, (-0.04, 0.02)), (SHOOT, (0.1, -0.03)), (0.56, (0.1, -0.03)),
                                (0.8, (0, 0))])
    a.track("legF", "rotation", [(0, 0), (SHOOT, 22), (0.56, 22), (0.8, 0)])
    a.track("legB", "rotation", [(0, 0), (SHOOT, -18), (0.56, -18), (0.8, 0)])
    a.track("armB", "rotation", [(0, 0), (0.24, -25), (SHOOT, 25), (0.8, 0)])
    a.track("shadow", "scale", [(0, (1, 1)), (SHOOT, (1.2, 1.1)), (0.8, (1, 1))])
    snakes(a, 0.8, 22)

    a = f.anim("die", 1.3, loop=False)
    a.track("pose", "rotation", [(0, 0), (0.12, 8), (0.3, 4), (0.7, 84)])
    a.track("pose", "position", [(0, (0, 0)), (0.12, (-0.05, 0.03)), (0.7, (-0.08, 0.03))])
    a.track("torso", "colour", [(0, "FFFFFF"), (0.08, "FF9A9A"), (0.3, "FFFFFF")])
    a.track("head", "rotation", [(0, 0), (0.12, 14), (0.7, -12)])
    a.track("armF", "rotation", [(0, 0), (0.3, 90), (0.7, 130)])
    a.track("armB", "rotation", [(0, 0), (0.3, 60), (0.7, 110)])
    a.track("shadow", "scale", [(0, (1, 1)), (0.7, (1.5, 1))])
    for i in range(1, 5):
        a.track("snake%d" % i, "rotation", [(0, 0), (0.3, 25 if i % 2 else -25), (0.8, 50 if i % 2 else -50)])
    a.fade_all(0.7, 1.25)
    return f


def sprite():
    f = Figure("enemy_sprite")
    CYAN = "39C6E0"
    CYAN_DARK = "1F8FB0"
    f.part("root")
    f.part("shadow", "root", shape="ellipse", size=(0.4, 0.1), colour="00000040", z=0, outline=False)
    f.part("pose", "root", pos=(0, 0.36))
    f.part("wingB", "pose", pos=(-0.06, 0.1), rot=10, shape="polygon",
           points=[[0.0, 0.0], [-0.12, 0.2], [-0.3, 0.26], [-0.26, 0.1], [-0.18, -0.02]], colour="BDF4FF", z=1)
    f.part("tail", "pose", pos=(-0.12, -0.05), shape="polygon",
           points=[[0.04, 0.03], [0.0, -0.02], [-0.16, -0.1], [-0.2, -0.05]], colour=CYAN_DARK, z=2)
    f.part("tailTip", "tail", pos=(-0.21, -0.07), rot=-20, shape="polygon",
           points=[[-0.04, -0.04], [0.04, -0.04], [0.0, 0.05]], colour=CYAN_DARK, z=2)
    f.part("armB", "pose", pos=(-0.05, 0.06), rot=-20, shape="polygon", points=limb(0.05, 0.045, 0.1),
           colour=CYAN_DARK, z=3)
    f.part("legB", "pose", pos=(-0.05, -0.1), shape="ellipse", size=(0.07, 0.12), colour=CYAN_DARK, z=3)
    f.part("body", "pose", shape="ellipse", size=(0.26, 0.28), colour=CYAN, z=4)
    f.part("belly", "body", pos=(0.04, -0.03), shape="ellipse", size=(0.14, 0.16), colour="B8F0F8", z=5,
           outline=False)
    f.part("legF", "pose", pos=(0.05, -0.12), shape="ellipse", size=(0.07, 0.12), colour=CYAN, z=5)
    f.part("wingF", "pose", pos=(-0.03, 0.12), rot=-5, shape="polygon",
           points=[[0.0, 0.0], [-0.1, 0.22], [-0.3, 0.3], [-0.26, 0.12], [-0.2, -0.02]], colour="DFFAFF", z=6)
    f.part("head", "pose", pos=(0.03, 0.22), shape="ellipse", size=(0.3, 0.26), colour=CYAN, z=7)
    f.part("earB", "head", pos=(-0.08, 0.1), shape="polygon", points=[[-0.04, 0], [0.04, 0], [-0.06, 0.12]],
           colour=CYAN_DARK, z=6)
    f.part("earF", "head", pos=(0.06, 0.1), shape="polygon", points=[[-0.04, 0], [0.04, 0], [0.06, 0.13]],
           colour=CYAN, z=6)
    f.part("eye", "head", pos=(0.07, 0.01), shape="ellipse", size=(0.11, 0.12), colour="FFFFFF", z=8)
    f.part("pupil", "eye", pos=(0.02, 0), shape="ellipse", size=(0.05, 0.07), colour="2B2238", z=9, outline=False)
    f.part("grin", "head", pos=(0.09, -0.08), shape="polygon",
           points=[[-0.05, 0.01], [0.06, 0.02], [0.02, -0.025]], colour="2B2238", z=9, outline=False)
    f.part("armF", "pose", pos=(0.06, 0.06), rot=30, shape="polygon", points=limb(0.055, 0.05, 0.1), colour=CYAN,
           z=11)
    f.part("fork", "armF", pos=(0, -0.11), rot=-60)
    f.part("forkShaft", "fork", pos=(0, 0.05), shape="rect", size=(0.025, 0.34), colour="C89A3A", z=10)
    f.part("forkHead", "fork", pos=(0, 0.24), shape="polygon",
           points=[[-0.045, -0.015], [0.045, -0.015], [0.045, 0.06], [0.02, 0.015], [0.0, 0.075],
                   [-0.02, 0.015], [-0.045, 0.06]], colour="E6EEF7", z=10)
    f.part("handF", "armF", pos=(0, -0.11), shape="ellipse", size=(0.05, 0.05), colour=CYAN, z=12)

    def flap(a, t_end, period):
        n = int(round(t_end / period * 2))
        a.track("wingF", "rotation", [(t_end * k / n, 0 if k % 2 == 0 else -35) for k in range(n + 1)])
        a.track("wingB", "rotation", [(t_end * k / n, 0 if k % 2 == 0 else 30) for k in range(n + 1)])

    a = f.anim("idle", 1.2, loop=True)
    flap(a, 1.2, 0.2)
    a.track("pose", "position", [(0, (0, 0)), (0.6, (0, 0.04)), (1.2, (0, 0))])
    a.track("shadow", "scale", [(0, (1, 1)), (0.6, (0.85, 0.9)), (1.2, (1, 1))])
    a.track("tail", "rotation", [(0, 0), (0.3, 12), (0.6, 0), (0.9, -12), (1.2, 0)])
    a.track("head", "rotation", [(0, 0), (0.6, 5), (1.2, 0)])
    a.track("armF", "rotation", [(0, 0), (0.6, 8), (1.2, 0)])

    a = f.anim("attack", 0.6, loop=False, events=[("shoot", SHOOT)])
    flap(a, 0.6, 0.15)
    a.track("pose", "position", [(0, (0, 0)), (0.24, (-0.07, 0.1)), (SHOOT, (0.16, -0.02)), (0.48, (0.14, 0.0)),
                                 (0.6, (0, 0))])
    a.track("pose", "rotation", [(0, 0), (0.24, 14), (SHOOT, -22), (0.48, -18), (0.6, 0)])
    a.track("armF", "rotation", [(0, 0), (0.24, -40), (SHOOT, 70), (0.48, 65), (0.6, 0)])
    a.track("fork", "rotation", [(0, 0), (0.24, 20), (SHOOT, -115), (0.48, -110), (0.6, 0)])
    a.track("tail", "rotation", [(0, 0), (0.24, 20), (SHOOT, -15), (0.6, 0)])

    a = f.anim("die", 1.0, loop=False)
    a.track("body", "colour", [(0, "FFFFFF"), (0.08, "FF9A9A"), (0.3, "FFFFFF")])
    a.track("head", "colour", [(0, "FFFFFF"), (0.08, "FF9A9A"), (0.3, "FFFFFF")])
    a.track("pose", "rotation", [(0, 0), (0.1, 15), (0.75, 360)])
    a.track("pose", "position", [(0, (0, 0)), (0.1, (-0.03, 0.06)), (0.75, (0, -0.2))])
    a.track("pose", "scale", [(0, (1, 1)), (0.1, (1.1, 1.1)), (0.75, (0.5, 0.5))])
    a.track("wingF", "rotation", [(0, 0), (0.5, -60)])
    a.track("wingB", "rotation", [(0, 0), (0.5, 50)])
    a.fade_all(0.3, 0.95)
    return f


FIGURES = {"enemy_lich": lich, "enemy_mightygorgon": gorgon, "enemy_sprite": sprite}
