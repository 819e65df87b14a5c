"""Question and commentary pictures, one module per subject (subject1.py .. subject4.py).

Each module defines PICTURES: a dict from the picture's file stem ("question_1_6", "comment_3_2") to a tuple
(width, height, draw) where width and height are nominal pixels (a W x H image is W/2 x H/2 points on screen)
and draw(canvas) paints it on a tools.assetgen.canvas.Canvas. The generator renders every entry at the nominal
and the double density.
"""
